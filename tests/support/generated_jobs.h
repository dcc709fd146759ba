// Linear jobs made from a seed, for the plan-comparison tests and the project benchmark,
// and a text that holds everything a run leaves behind: the status, the parts' used
// marks, the results document and the five linear summaries. Two runs gave the same
// plans exactly when their texts are equal byte for byte.
#pragma once
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "data/project_file.h"
#include "runs/project.h"

struct t_generated_job {
  uint32_t seed = 1;
  int rows = 100;
  int materials = 8;
  // Share of lengths in sixteenths, in percent; the rest are whole numbers.
  int fraction_percent = 50;
  int max_quantity = 5;
  // Mitred ends on a share of the parts, in percent.
  int mitre_percent = 0;
  const char* kerf = "3";
  const char* minimal_useful_size = "0";
  int price_per_what = 0;
  // Units of every stock row; a small number leaves pieces unplaced.
  int stock_quantity = 100000;
  int stock_lengths = 2;
  // The second of the stock lengths (6000, this, 3000, 5800 1/2).
  const char* second_stock_length = "6500";
  bool stock_priorities = false;
  // Labels and customers drawn from a few names, so that equal pieces meet in the summaries.
  int label_kinds = 0;
  bool disabled_rows = false;
};

// A small generator of its own, so that the jobs stay the same on every library.
class t_job_random {
 public:
  explicit t_job_random(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<uint32_t>(n)) : 0; }

 private:
  uint32_t state;
};

inline t_fraction job_size(const std::string& text) {
  t_fraction value;
  value.from_text(text.c_str());
  return value;
}

// Eight material names, the last one the first one in another case: both make one group.
inline const char* job_material(int k) {
  static const char* const names[] = {"alu 40x40", "steel tube", "pvc",  "oak",
                                      "copper",    "brass rod",  "pine", "ALU 40X40"};
  return names[k % 8];
}

inline void fill_generated_job(t_project& project, const t_generated_job& job) {
  t_job_random random(job.seed);
  const int materials = job.materials < 1 ? 1 : job.materials;

  t_part* parts = job.rows > 0 ? new t_part[job.rows] : nullptr;
  for (int i = 0; i < job.rows; ++i) {
    t_part& part = parts[i];
    const int whole = 200 + random.below(2601);
    std::string length = std::to_string(whole);
    if (random.below(100) < job.fraction_percent) {
      const int sixteenths = 1 + random.below(15);
      length += " " + std::to_string(sixteenths) + "/16";
    }
    part.length = job_size(length);
    part.width = job_size("0");
    part.quantity = 1 + random.below(job.max_quantity);
    part.material = job_material(random.below(materials));
    if (job.label_kinds > 0) {
      part.label = ("L" + std::to_string(random.below(job.label_kinds))).c_str();
      part.customer = ("C" + std::to_string(random.below(2))).c_str();
    } else {
      part.label = ("P" + std::to_string(i)).c_str();
    }
    if (random.below(100) < job.mitre_percent) {
      static const double angles[] = {45, 135, 60, 90};
      part.angle_1 = angles[random.below(4)];
      part.angle_2 = angles[random.below(4)];
    }
    if (job.disabled_rows && random.below(20) == 0) part.use_it = 0;
    part.row_index = i;
    part.id = 1000 + i;
  }
  project.parts->set_items(parts, job.rows);

  const char* const stock_lengths[] = {"6000", job.second_stock_length, "3000", "5800 1/2"};
  const int lengths = job.stock_lengths < 1 ? 1 : (job.stock_lengths > 4 ? 4 : job.stock_lengths);
  const int n = materials * lengths;
  t_stock_item* stock = new t_stock_item[n];
  for (int i = 0; i < n; ++i) {
    t_stock_item& item = stock[i];
    const int material = i / lengths;
    const int kind = i % lengths;
    // The other-case name shares its group with the first material, so it has no stock
    // of its own.
    item.material = job_material(material == 7 ? 0 : material);
    item.length = job_size(stock_lengths[kind]);
    item.width = job_size("0");
    item.quantity = job.stock_quantity;
    item.trim.left_thick = job_size(kind == 0 ? "5" : "10");
    item.trim.right_thick = job_size(kind == 0 ? "5" : "0");
    item.price = 10 + 7 * kind + material;
    if (job.stock_priorities) item.priority = kind == 1 ? 1 : 0;
    if (job.disabled_rows && i == 1) item.use_it = 0;
    item.label = ("S" + std::to_string(i)).c_str();
    item.row_index = i;
    item.id = 5000 + i;
  }
  project.stock->set_items(stock, n);

  t_linear_parameters& p = project.technical_parameters->linear;
  p.cutter_thickness = job_size(job.kerf);
  p.minimal_useful_size = job_size(job.minimal_useful_size);
  project.technical_parameters->price_per_what = job.price_per_what;
}

inline std::string plan_number(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", x);
  return buffer;
}

inline std::string plan_size(const t_fraction& x) {
  return std::string(x.to_string().c_str()) + "=" + plan_number(x.to_double());
}

// The whole outcome of a run as one text (see the top of this file).
inline std::string plan_text(t_project& project, const t_run_status& status,
                             const std::string& scratch_path) {
  std::ostringstream out;
  out << "status " << status.code << " " << plan_size(status.sizes[0]) << "\n";
  out << "used parts";
  for (int i = 0; i < project.parts->count; ++i)
    out << " " << static_cast<int>(project.parts->items[i].utilized_in_optimization);
  out << "\n";

  out << "cut parts " << project.linear_cut_parts.count << "\n";
  for (int i = 0; i < project.linear_cut_parts.count; ++i) {
    const t_part& p = project.linear_cut_parts.items[i];
    out << plan_size(p.length) << " " << plan_size(p.width) << " q" << p.quantity << " ["
        << p.material.c_str() << "] [" << p.label.c_str() << "] [" << p.customer.c_str() << "] "
        << plan_number(p.angle_1) << " " << plan_number(p.angle_2) << " r" << p.row_index << " id"
        << p.id << " k" << static_cast<int>(p.kind) << " u" << static_cast<int>(p.use_it) << " c"
        << p.color << "\n";
  }
  out << "used stock " << project.linear_used_stock.count << "\n";
  for (int i = 0; i < project.linear_used_stock.count; ++i) {
    const t_stock_item& s = project.linear_used_stock.items[i];
    out << plan_size(s.length) << " " << plan_size(s.width) << " q" << s.quantity << " ["
        << s.material.c_str() << "] [" << s.label.c_str() << "] " << plan_number(s.price) << " "
        << plan_size(s.trim.left_thick) << " " << plan_size(s.trim.right_thick) << " p"
        << s.priority << " r" << s.row_index << " id" << s.id << "\n";
  }
  const t_waste_summary_list* wastes[] = {&project.linear_reused_waste,
                                          &project.linear_garbage_waste};
  for (const t_waste_summary_list* list : wastes) {
    out << "waste rows\n";
    for (const t_list_node* node = list->head; node; node = node->next) {
      const t_waste_summary_row& w = *t_waste_summary_list::item(node);
      out << plan_size(w.length) << " " << plan_size(w.width) << " n" << w.count << " ["
          << w.material.c_str() << "] " << plan_number(w.total) << "\n";
    }
  }
  out << "material totals\n";
  for (const t_list_node* node = project.linear_material_statistics.head; node; node = node->next) {
    const t_material_statistics& m = *t_material_statistics_list::item(node);
    out << "[" << m.material.c_str() << "] " << plan_size(m.width) << " " << plan_size(m.utilized)
        << " " << plan_size(m.reused_waste) << " " << plan_size(m.garbage_waste) << " "
        << plan_size(m.stock_used) << " " << plan_number(m.cost) << " n" << m.num_pieces << "\n";
  }

  out << "results document\n";
  if (write_project_xml(scratch_path.c_str(), nullptr, nullptr, nullptr, nullptr, project.bars,
                        nullptr, nullptr, nullptr, nullptr)) {
    std::ifstream in(scratch_path, std::ios::binary);
    out << in.rdbuf();
    std::remove(scratch_path.c_str());
  } else {
    out << "not written\n";
  }
  return out.str();
}

// The parts and stock lists as a text, every field a run or Accept may change.
inline std::string lists_text(const t_project& project) {
  std::ostringstream out;
  out << "parts " << project.parts->count << "\n";
  for (int i = 0; i < project.parts->count; ++i) {
    const t_part& p = project.parts->items[i];
    out << plan_size(p.length) << " q" << p.quantity << " [" << p.material.c_str() << "] ["
        << p.label.c_str() << "] [" << p.customer.c_str() << "] " << plan_number(p.angle_1) << " "
        << plan_number(p.angle_2) << " r" << p.row_index << " id" << p.id << " u"
        << static_cast<int>(p.use_it) << "\n";
  }
  out << "stock " << project.stock->count << "\n";
  for (int i = 0; i < project.stock->count; ++i) {
    const t_stock_item& s = project.stock->items[i];
    out << plan_size(s.length) << " " << plan_size(s.width) << " q" << s.quantity << " ["
        << s.material.c_str() << "] [" << s.label.c_str() << "] " << plan_number(s.price) << " "
        << plan_size(s.trim.left_thick) << " " << plan_size(s.trim.right_thick) << " p"
        << s.priority << " r" << s.row_index << " id" << s.id << " g" << static_cast<int>(s.grain)
        << " u" << static_cast<int>(s.use_it) << "\n";
  }
  return out.str();
}

// FNV-1a over the text: a short name for a plan in the benchmark's report.
inline uint64_t plan_digest(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}
