/*
 * Pairs a parts list with a t_tolerant_index of entry positions, keyed by part_equality_key and by
 * length. A lookup takes the first indexed candidate that passes t_part::equals. Each appended
 * entry is filed at once, so the index and the list must stay in step.
 */
#include "data/part_tally.h"

#include "data/record_keys.h"

// Length goes to the index as its own tolerant key. Width, angles, bands, grinding, tables and
// shape are left for equals to check.
uint64_t part_equality_key(const t_part& part) {
  uint64_t key = 0;
  key = hash_folded_text(key, part.material);
  key = hash_folded_text(key, part.label);
  key = hash_folded_text(key, part.customer);
  key = hash_mix(key, static_cast<uint32_t>(part.color));
  key = hash_mix(key, static_cast<uint8_t>(part.grain));
  key = hash_mix(key, static_cast<uint8_t>(part.allow_rotation));
  key = hash_mix(key, part.use_it);
  key = hash_mix(key, part.allow_mirror);
  key = hash_mix(key, part.length_form);
  key = hash_mix(key, part.width_form);
  return key;
}

t_part_tally::t_part_tally(t_parts& list) : m_list(list) {
  for (int i = 0; i < list.count; ++i)
    m_index.add(part_equality_key(list.items[i]), list.items[i].length.to_double(), i);
}

int t_part_tally::add(const t_part& part, int quantity) {
  const uint64_t key = part_equality_key(part);
  const double length = part.length.to_double();
  // Candidates share the key and have a nearby length. equals decides, so a hash collision cannot
  // merge different parts.
  const int32_t equal =
      m_index.find_first(key, length, [&](int32_t i) { return m_list.items[i].equals(part); });
  if (equal >= 0) {
    m_list.items[equal].quantity = saturating_add(m_list.items[equal].quantity, quantity);
    m_list.clean = 0;
    return equal;
  }
  const int32_t before = m_list.count;
  m_list.append_item(part);
  // append_item leaves the count unchanged when the list cannot grow. The index is not touched
  // then.
  if (m_list.count == before) return -1;
  m_list.items[before].quantity = quantity;
  m_index.add(key, length, before);
  return before;
}
