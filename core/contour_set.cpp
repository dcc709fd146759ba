/*
 * Keeps contours as owned items in one list, plus a selection list that points at some of them
 * without owning them; clear and delete_selected, where items are freed, both empty the selection
 * too. Hidden items stay listed but are skipped by the hit test, the dump and assignment.
 * from_shape spreads a shape into items, main contour first, and t_shape::from_contours gathers
 * items back into a shape.
 */
#include "core/contour_set.h"

namespace {

t_contour_set_item* item_of(const t_list_node* node) {
  return static_cast<t_contour_set_item*>(t_list::item(node));
}

// Asks each polygon edge, arc or straight, for its distance to p; a contour without a polygon
// falls back to its circle, and one with neither is never near.
bool contour_passes_near(const t_simple_shape& contour, const t_point& p, double distance,
                         double eps) {
  if (contour.polygon) {
    const t_polygon& polygon = *contour.polygon;
    for (int i = 0; i < polygon.count; ++i) {
      const t_vertex& a = polygon.vertices[i];
      // The modulo wraps the last edge back to vertex 0.
      const t_vertex& b = polygon.vertices[(i + 1) % polygon.count];
      if (polygon.arcs[i].is_arc) {
        if (polygon.arcs[i].distance_to_point(p, eps) <= distance) return true;
      } else {
        double d = 0;
        if (distance_point_to_segment(a, b, p, &d) && d <= distance) return true;
      }
    }
    return false;
  }
  return contour.circle && contour.circle->distance_to_point(p) <= distance;
}

}  // namespace

t_contour_set_item::t_contour_set_item()
    : contour(new t_simple_shape()),
      hidden(0),
      user_data(0),
      reserved_1(0),
      reserved_2(0),
      reserved_3(0) {}

// Takes ownership of adopted; a null pointer gets a fresh empty contour, so contour is never null.
t_contour_set_item::t_contour_set_item(t_simple_shape* adopted)
    : contour(adopted ? adopted : new t_simple_shape()),
      hidden(0),
      user_data(0),
      reserved_1(0),
      reserved_2(0),
      reserved_3(0) {}

// Deep copies the contour so that each item owns its own; the reserved fields start at zero
// instead of being copied.
t_contour_set_item::t_contour_set_item(const t_contour_set_item& other)
    : contour(new t_simple_shape(*other.contour)),
      hidden(other.hidden),
      user_data(other.user_data),
      reserved_1(0),
      reserved_2(0),
      reserved_3(0) {}

t_contour_set_item& t_contour_set_item::operator=(const t_contour_set_item& other) {
  if (this == &other) return *this;
  *contour = *other.contour;
  hidden = other.hidden;
  user_data = other.user_data;
  reserved_1 = 0;
  reserved_2 = 0;
  reserved_3 = 0;
  return *this;
}

t_contour_set_item::~t_contour_set_item() { delete contour; }

t_contour_set::t_contour_set() : selection(new t_list()), counter(0) {}

t_contour_set& t_contour_set::operator=(const t_contour_set& other) {
  if (this == &other) return *this;
  // Clearing first frees this set's own items; only visible items of the other are copied, so the
  // copy can hold fewer items than its source.
  clear();
  for (const t_list_node* node = other.items.head; node; node = node->next) {
    const t_contour_set_item* item = item_of(node);
    if (item && !item->hidden) items.append(new t_contour_set_item(*item));
  }
  clear_selection();
  // The box is copied as it stands, not recomputed from the items kept.
  box = other.box;
  return *this;
}

t_contour_set::~t_contour_set() {
  clear();
  delete selection;
}

void t_contour_set::clear() {
  // Each item is freed as the walk goes on, and the list's nodes are left to items.clear
  // afterwards.
  for (t_list_node* node = items.head; node; node = node->next) delete item_of(node);
  items.clear();
  clear_selection();
}

void t_contour_set::bounding_box() {
  if (items.count == 0) {
    box = t_bounding_box(0, 0, 0, 0, 0, 0);
    return;
  }
  bool first = true;
  for (t_list_node* node = items.head; node; node = node->next) {
    t_contour_set_item* item = item_of(node);
    if (!item) continue;
    item->contour->update_bounding_box();
    const t_bounding_box& b = item->contour->box;
    // The first item's refreshed box seeds both corners; every later box can only widen them.
    if (first) {
      box.min = b.min;
      box.max = b.max;
      first = false;
      continue;
    }
    if (b.min.x < box.min.x) box.min.x = b.min.x;
    if (b.min.y < box.min.y) box.min.y = b.min.y;
    if (b.max.x > box.max.x) box.max.x = b.max.x;
    if (b.max.y > box.max.y) box.max.y = b.max.y;
  }
  box.L = box.max.x - box.min.x;
  box.W = box.max.y - box.min.y;
}

void t_contour_set::make_counter_clockwise(double eps) {
  for (t_list_node* node = items.head; node; node = node->next) {
    t_contour_set_item* item = item_of(node);
    if (item && item->contour->polygon && item->contour->polygon->count > 1) {
      item->contour->polygon->make_counter_clockwise(eps);
    }
  }
}

void t_contour_set::update_arcs(double eps) {
  for (t_list_node* node = items.head; node; node = node->next) {
    t_contour_set_item* item = item_of(node);
    if (item && item->contour->polygon) item->contour->polygon->update_arcs(eps);
  }
}

t_contour_set_item* t_contour_set::hit_test(const t_point& p, double distance, double eps) const {
  for (const t_list_node* node = items.head; node; node = node->next) {
    t_contour_set_item* item = item_of(node);
    // Items are tried in list order, so where contours lie close together near p the earlier one
    // wins.
    if (!item || item->hidden) continue;
    if (contour_passes_near(*item->contour, p, distance, eps)) return item;
  }
  return nullptr;
}

t_list_node* t_contour_set::find_selected(const t_contour_set_item* item) const {
  t_list_node* before = nullptr;
  return find_selected(item, &before);
}

t_list_node* t_contour_set::find_selected(const t_contour_set_item* item,
                                          t_list_node** before) const {
  *before = nullptr;
  for (t_list_node* node = selection->head; node; node = node->next) {
    if (node->item == item) return node;
    *before = node;
  }
  *before = nullptr;
  return nullptr;
}

void t_contour_set::toggle_selected(t_contour_set_item* item) {
  if (!item) return;
  t_list_node* before = nullptr;
  if (t_list_node* node = find_selected(item, &before)) {
    // Selecting twice unselects: a found entry is unlinked, otherwise the item is appended.
    selection->remove_node(node, before);
  } else {
    selection->append(item);
  }
}

void t_contour_set::clear_selection() {
  selection->clear();
  counter = 0;
}

void t_contour_set::delete_selected() {
  // For each selected pointer the first item node holding it is freed and unlinked, and a pointer
  // no longer in the list is passed over; the selection is emptied last since its entries then
  // point at freed items.
  for (t_list_node* chosen = selection->head; chosen; chosen = chosen->next) {
    t_list_node* before = nullptr;
    for (t_list_node* node = items.head; node; before = node, node = node->next) {
      if (node->item != chosen->item) continue;
      delete item_of(node);
      items.remove_node(node, before);
      break;
    }
  }
  clear_selection();
}

void t_contour_set::translate_selected(double dx, double dy) {
  for (t_list_node* node = selection->head; node; node = node->next) {
    t_contour_set_item* item = item_of(node);
    if (item) item->contour->translate(dx, dy);
  }
}

bool t_contour_set::from_shape(const t_shape& shape) {
  clear();
  // The main contour always becomes the first item, as a copy, or as an empty contour when the
  // shape has none; each hole follows in order as its own copy.
  items.append(new t_contour_set_item(shape.main_shape ? new t_simple_shape(*shape.main_shape)
                                                       : new t_simple_shape()));
  if (shape.holes) {
    for (const t_list_node* node = shape.holes->head; node; node = node->next) {
      const t_simple_shape* hole = static_cast<const t_simple_shape*>(t_list::item(node));
      items.append(new t_contour_set_item(hole ? new t_simple_shape(*hole) : new t_simple_shape()));
    }
  }
  return true;
}

void t_contour_set::print(FILE* file) const {
  int visible = 0;
  for (const t_list_node* node = items.head; node; node = node->next) {
    if (item_of(node) && !item_of(node)->hidden) ++visible;
  }
  std::fprintf(file, "%d\n", visible);
  for (const t_list_node* node = items.head; node; node = node->next) {
    const t_contour_set_item* item = item_of(node);
    if (item && !item->hidden) item->contour->print(file);
  }
}

bool t_contour_set::read_text(FILE* file) {
  clear();
  int n = 0;
  if (std::fscanf(file, "%d", &n) != 1 || n < 0) return false;
  // Items are made only as the file delivers them, whatever count it announces.
  for (int i = 0; i < n; ++i) {
    int unused = 0;
    if (std::fscanf(file, "%d", &unused) != 1) return false;
    items.append(new t_contour_set_item());
  }
  return true;
}

// The item with the largest box area, L times W, becomes the main contour, the first one on a tie;
// boxes of 10 by 5 and 4 by 4 give 50 and 16, so the first wins.
bool t_shape::from_contours(const t_list& items, t_shape** out) {
  *out = nullptr;
  const t_contour_set_item* winner = nullptr;
  // Starting at zero means a contour with a zero-area box never wins; with only such contours, or
  // none, the result is true with out left null.
  double largest = 0;
  for (const t_list_node* node = items.head; node; node = node->next) {
    const t_contour_set_item* item = static_cast<const t_contour_set_item*>(t_list::item(node));
    if (!item || !item->contour) continue;
    item->contour->update_bounding_box();
    const double area = item->contour->box.L * item->contour->box.W;
    if (area > largest) {
      largest = area;
      winner = item;
    }
  }
  if (!winner) return true;
  t_shape* shape = new t_shape();
  *shape->main_shape = *winner->contour;
  for (const t_list_node* node = items.head; node; node = node->next) {
    const t_contour_set_item* item = static_cast<const t_contour_set_item*>(t_list::item(node));
    // The winner is skipped by pointer, so an equal contour elsewhere in the list still becomes a
    // hole.
    if (!item || !item->contour || item == winner) continue;
    shape->holes->append(new t_simple_shape(*item->contour));
  }
  *out = shape;
  return true;
}
