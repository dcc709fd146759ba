/*
 * Speeds up t_stock::add by filing each item under a hash of the fields equals compares exactly,
 * with its length as a tolerant key; equals then confirms each candidate. The index holds list
 * positions, so it is built from the list at construction and extended only when add_new really
 * appends.
 */
#include "data/stock_tally.h"

#include "data/record_keys.h"

uint64_t stock_equality_key(const t_stock_item& item) {
  uint64_t key = 0;
  key = hash_folded_text(key, item.material);
  key = hash_folded_text(key, item.label);
  // The cast to uint8_t makes the unset grain -1 hash as 255.
  key = hash_mix(key, static_cast<uint8_t>(item.grain));
  key = hash_mix(key, item.use_it);
  key = hash_mix(key, static_cast<uint32_t>(item.priority));
  key = hash_mix(key, item.kind);
  key = hash_mix(key, item.length_form);
  key = hash_mix(key, item.width_form);
  return key;
}

t_stock_tally::t_stock_tally(t_stock& list) : m_list(list) {
  for (int i = 0; i < list.count; ++i)
    m_index.add(stock_equality_key(list.items[i]), list.items[i].length.to_double(), i);
}

int t_stock_tally::add(const t_stock_item& item, int quantity) {
  const uint64_t key = stock_equality_key(item);
  const double length = item.length.to_double();
  const int32_t equal =
      m_index.find_first(key, length, [&](int32_t i) { return m_list.items[i].equals(item); });
  if (equal >= 0) {
    m_list.clean = 0;
    m_list.items[equal].quantity = saturating_add(m_list.items[equal].quantity, quantity);
    return m_list.count;
  }
  const int32_t before = m_list.count;
  const int after = m_list.add_new(item, quantity);
  // A failed append leaves count as it was and files nothing.
  if (after > before) m_index.add(key, length, before);
  return after;
}
