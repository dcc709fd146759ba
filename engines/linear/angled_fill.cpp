// The randomised search over fill orders for a bar of mitred pieces: eight orders, the
// identity and seven random permutations, each then perturbed pass after pass until the
// pass callback stops the search.
#include <initializer_list>
#include <new>

#include "core/tolerance.h"
#include "engines/linear/bar_filler.h"
#include "engines/linear/mitre_geometry.h"

namespace {

// The number of orders searched side by side: slot 0 starts from the identity order, the other
// seven from random permutations.
constexpr int k_orders = 8;

// One order of the search together with the rotations its last fill wrote; the slot owns
// `rotations` and frees it.
struct t_order_slot {
  t_fill_order record;
  t_bar_piece* rotations = nullptr;

  ~t_order_slot() { delete[] rotations; }
  // False when either array cannot be had; the search then gives up with nothing kept.
  bool allocate(int n) {
    rotations = new (std::nothrow) t_bar_piece[n];
    return rotations && record.allocate(n);
  }
};

// Only the first `kept` rotations are copied, the ones the fill wrote; the target must have room
// for at least as many.
void copy_slot(t_order_slot& target, const t_order_slot& source) {
  copy_fill_order(target.record, source.record);
  for (int i = 0; i < source.record.kept; ++i) target.rotations[i] = source.rotations[i];
}

// Identity followed by n / 2 random swaps, e.g. 2 swaps for n = 5; a swap whose two indices
// coincide changes nothing, and n = 1 stays the identity.
void random_permutation(t_fill_order& order, t_linear_random& random) {
  identity_permutation(order);
  const int n = order.size;
  for (int s = 0; s < n / 2; ++s) {
    const int a = random.next() % n;
    const int b = random.next() % n;
    const int t = order.order[a];
    order.order[a] = order.order[b];
    order.order[b] = t;
  }
}

// A small step from `source`: n / 10 + 1 swaps (3 for n = 25), then the value drawn after the last
// swap flips reverse_first when it lies in the lowest tenth of the generator's range.
void perturb_order(t_fill_order& trial, const t_fill_order& source, t_linear_random& random) {
  copy_fill_order(trial, source);
  const int n = trial.size;
  int r = random.next();
  for (int s = 0; s < n / 10 + 1; ++s) {
    const int a = r % n;
    const int b = random.next() % n;
    const int t = trial.order[a];
    trial.order[a] = trial.order[b];
    trial.order[b] = t;
    r = random.next();
  }
  if (r / static_cast<double>(k_linear_random_max) <= 0.1)
    trial.reverse_first = !trial.reverse_first;
}

}  // namespace

void t_bar_filler::fill_angled(t_demand_piece* candidates, int count, t_bar_piece* rotations,
                               int* kept) {
  t_bar_filler& f = *this;
  *kept = 0;
  if (count <= 0) return;
  // The generator restarts from `seed` on every call, so each search begins from the same random
  // state for the same seed.
  f.random.seed(static_cast<unsigned int>(f.seed));
  t_order_slot orders[k_orders];
  t_order_slot best, trial;
  // An allocation failure returns with nothing kept and no candidate marked.
  for (t_order_slot* s : {&best, &trial})
    if (!s->allocate(count)) return;
  for (t_order_slot& s : orders)
    if (!s.allocate(count)) return;

  auto fill = [&](t_order_slot& s) {
    int n = 0;
    f.fill_bar(count, candidates, s.record, &n, s.rotations);
  };
  // Every new best is written through to the caller's rotations and count at once, so a search
  // stopped after any pass leaves the best found so far.
  auto take_as_best = [&](const t_order_slot& s) {
    copy_slot(best, s);
    const int n = best.record.kept;
    f.waste = remaining_free_length(
        f.angled_last_cut, f.bar_length, f.cut.blade, best.record, best.rotations, n,
        n > 0 ? &candidates[best.rotations[n - 1].demand_index] : nullptr, &f.waste_without_blade);
    for (int i = 0; i < n; ++i) rotations[i] = best.rotations[i];
    *kept = n;
  };

  // The identity order becomes best unconditionally, so best holds a fill before any comparison.
  identity_permutation(orders[0].record);
  fill(orders[0]);
  take_as_best(orders[0]);
  for (int i = 1; i < k_orders; ++i) {
    random_permutation(orders[i].record, f.random);
    fill(orders[i]);
    if (order_is_better(orders[i].record, best.record, f.cut.precision)) take_as_best(orders[i]);
  }

  // The first pass callback sees improved = 1 for the initial fills; each later one sees whether
  // the previous pass bettered the best.
  f.improved = 1;
  for (;;) {
    // Without a pass callback nothing could ever end the passes.
    if (!f.call_pass_callback()) f.stop();
    f.improved = 0;
    // run() clears idle before the search, so only stop(), from the pass callback or just above,
    // ends the passes.
    if (f.idle) break;
    // Each order climbs on its own: a perturbed copy replaces it only when better, and only then
    // can it become the new best.
    for (t_order_slot& order : orders) {
      perturb_order(trial.record, order.record, f.random);
      fill(trial);
      if (order_is_better(trial.record, order.record, f.cut.precision)) {
        copy_slot(order, trial);
        if (order_is_better(order.record, best.record, f.cut.precision)) {
          take_as_best(order);
          f.improved = 1;
        }
      }
    }
  }

  // Mark 1 on each kept candidate is what run() turns into repetition row 0.
  f.utility = 0;
  for (int i = 0; i < *kept; ++i) {
    t_demand_piece& c = candidates[rotations[i].demand_index];
    c.mark = 1;
    f.utility += c.value;
  }
}
