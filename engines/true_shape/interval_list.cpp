/*
 * Implements a raster band as an owned singly linked list. Nodes are created with new only through
 * append and insert_after, and freed by remove_at, normalize or remove_all. Copies rebuild the
 * nodes one by one, and every operation keeps head, tail and count in step.
 */
#include "engines/true_shape/interval_list.h"

t_interval_list::t_interval_list(const t_interval_list& other)
    : head(nullptr), tail(nullptr), count(0) {
  // Nodes are rebuilt, not shared, so each list frees only its own nodes.
  for (const t_interval* o = other.head; o; o = o->next) append(o->start, o->end);
}

t_interval_list& t_interval_list::operator=(const t_interval_list& other) {
  // Without this check, remove_all would free the very nodes the loop then reads.
  if (this == &other) return *this;
  remove_all();
  for (const t_interval* o = other.head; o; o = o->next) append(o->start, o->end);
  return *this;
}

t_interval* t_interval_list::append(int32_t start, int32_t end) {
  t_interval* node = new t_interval{nullptr, start, end};
  if (tail) {
    tail->next = node;
  } else {
    head = node;
  }
  tail = node;
  count++;
  return node;
}

void t_interval_list::append_shifted(const t_interval_list& other, int32_t dx) {
  const t_interval* o = other.head;
  if (!o) return;
  // For example, a tail of [0,10] and a first interval of [3,8] with dx 5 ([8,13]) join into
  // [0,13]; only this first one is joined, the rest are appended.
  if (tail && tail->end >= o->start + dx) {
    if (o->end + dx > tail->end) tail->end = o->end + dx;
    o = o->next;
  }
  for (; o; o = o->next) append(o->start + dx, o->end + dx);
}

t_interval* t_interval_list::insert_after(t_interval* previous, int32_t start, int32_t end) {
  if (!previous) {
    t_interval* node = new t_interval{head, start, end};
    head = node;
    // Inserting at the front of an empty list makes the node the tail too.
    if (!tail) tail = node;
    count++;
    return node;
  }
  t_interval* node = new t_interval{previous->next, start, end};
  previous->next = node;
  // Inserting after the last node moves tail to the new node.
  if (tail == previous) tail = node;
  count++;
  return node;
}

void t_interval_list::insert_at(int32_t index, int32_t start, int32_t end, int32_t dx) {
  if (index >= count) {
    append(start + dx, end + dx);
    return;
  }
  t_interval* previous = nullptr;
  // The walk stops if the list runs out; a negative index inserts at the head.
  for (int32_t i = 0; i < index && (previous ? previous->next : head); i++) {
    previous = previous ? previous->next : head;
  }
  insert_after(previous, start + dx, end + dx);
}

void t_interval_list::merge_shifted(const t_interval_list& other, int32_t dx) {
  // One walk over both lists: each moved interval goes in front of the first interval
  // that starts after it.
  t_interval* previous = nullptr;
  t_interval* cur = head;
  const t_interval* o = other.head;
  while (cur && o) {
    // The comparison is strict, so a moved interval with the same start goes after the existing
    // one; the returned node becomes previous, which keeps later moved intervals in order.
    if (cur->start > o->start + dx) {
      previous = insert_after(previous, o->start + dx, o->end + dx);
      o = o->next;
    } else {
      previous = cur;
      cur = cur->next;
    }
  }
  // The moved intervals left over start after every existing one, so they are appended.
  for (; o; o = o->next) append(o->start + dx, o->end + dx);
  // Insertions can overlap their neighbours; normalize merges them.
  normalize();
}

void t_interval_list::normalize() {
  t_interval* a = head;
  while (a && a->next) {
    t_interval* b = a->next;
    // Touching intervals merge: [0,5] and [5,9] become [0,9]. a stays on the merged node, so it
    // can absorb further neighbours.
    if (a->end < b->start) {
      a = b;
      continue;
    }
    if (b->end > a->end) a->end = b->end;
    a->next = b->next;
    if (tail == b) tail = a;
    delete b;
    count--;
  }
}

void t_interval_list::remove_at(int32_t index) {
  // An index out of range is ignored.
  if (index < 0 || index >= count) return;
  t_interval* previous = nullptr;
  t_interval* node = head;
  for (int32_t i = 0; i < index; i++) {
    previous = node;
    node = node->next;
  }
  if (previous) {
    previous->next = node->next;
  } else {
    head = node->next;
  }
  // Removing the last node moves tail to its predecessor, or to null when the list empties.
  if (tail == node) tail = previous;
  delete node;
  count--;
}

void t_interval_list::remove_all() {
  while (head) {
    t_interval* next = head->next;
    delete head;
    head = next;
  }
  tail = nullptr;
  count = 0;
}
