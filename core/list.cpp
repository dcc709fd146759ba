/*
 * Node bookkeeping for the singly and doubly linked lists. Appending and inserting allocate nodes,
 * removal frees them and repairs head, tail and count, and clear frees them all through one shared
 * helper. Lookups treat an index of 0 or less as the head, except the singly linked node_at. The
 * doubly linked list can be closed into a ring, so its clear counts nodes, its copy stops at the
 * tail, and ring removal has its own method.
 */
#include "core/list.h"

#include <limits>

namespace {

// Frees at most limit nodes from the head on and empties the list.
template <typename List>
void free_nodes(List& list, int limit) {
  // The limit bounds the walk when the nodes form a ring; on an open list the null link ends it
  // first.
  auto* node = list.head;
  for (int i = 0; node && i < limit; ++i) {
    auto* next = node->next;
    delete node;
    node = next;
  }
  list.head = list.tail = nullptr;
  list.count = 0;
}

template <typename List, typename Node>
Node* link_at_tail(List& list, Node* node) {
  // The node's next must already be null, as it is for a fresh node, because the new tail keeps
  // it.
  if (list.tail)
    list.tail->next = node;
  else
    list.head = node;
  list.tail = node;
  ++list.count;
  return node;
}

}  // namespace

t_list::~t_list() { clear(); }

void t_list::clear() {
  // Never a ring: walk to the end whatever count says.
  free_nodes(*this, std::numeric_limits<int>::max());
}

t_list_node* t_list::append(void* item) {
  t_list_node* node = new t_list_node;
  node->item = item;
  return link_at_tail(*this, node);
}

void t_list::remove_first() {
  if (!head) return;
  remove_node(head, nullptr);
}

void t_list::remove_at(int index) {
  if (index < 0 || index >= count || !head) return;
  // The predecessor is found by walking from the head, so removal at index i costs i steps.
  t_list_node* predecessor = index > 0 ? node_at(index - 1) : nullptr;
  remove_node(predecessor ? predecessor->next : head, predecessor);
}

void* t_list::item_at(int index) const {
  if (!head || index >= count) return nullptr;
  if (index <= 0) return head->item;
  t_list_node* node = node_at(index);
  return node ? node->item : nullptr;
}

t_list_node* t_list::node_at(int index) const {
  if (index < 0 || index >= count) return nullptr;
  t_list_node* node = head;
  for (int i = 0; node && i < index; ++i) node = node->next;
  return node;
}

void* t_list::first_item() const { return head ? head->item : nullptr; }

void* t_list::last_item() const { return tail ? tail->item : nullptr; }

void t_list::set_item_at(int index, void* item) {
  // node_at gives null for a negative index, so the index <= 0 case picks the head directly.
  t_list_node* node = index <= 0 ? head : node_at(index);
  if (node) node->item = item;
}

void t_list::assign(const t_list& other) {
  // Without this guard, clear would free the very nodes the copy is about to read.
  if (&other == this) return;
  clear();
  for (t_list_node* node = other.head; node; node = node->next) append(node->item);
}

void t_list::append_list(const t_list& other) {
  // Appending a list to itself would link its tail back to its head and make a ring, so it is
  // skipped.
  if (&other == this || !other.head) return;
  if (tail)
    tail->next = other.head;
  else
    head = other.head;
  tail = other.tail;
  count += other.count;
}

t_list_node* t_list::remove_node(t_list_node* node, t_list_node* predecessor) {
  if (!head || !node) return nullptr;
  t_list_node* next = node->next;
  if (node == head) {
    head = next;
    if (!head) tail = nullptr;
  } else if (predecessor) {
    predecessor->next = next;
    if (node == tail) tail = predecessor;
  } else {
    // Without its predecessor a middle node cannot be unlinked; freeing it would leave
    // the list pointing at freed memory.
    return next;
  }
  delete node;
  --count;
  return next;
}

t_double_list::t_double_list(const t_double_list& other) {
  for (t_double_list_node* node = other.head; node; node = node->next) {
    append(node->item);
    if (node == other.tail) break;  // also safe on a ring
  }
}

t_double_list::~t_double_list() { clear(); }

void t_double_list::clear() {
  // Counted, as a ring has no end.
  free_nodes(*this, count);
}

t_double_list_node* t_double_list::append(void* item) {
  t_double_list_node* node = new t_double_list_node;
  node->item = item;
  // prev must be set before linking, because link_at_tail moves tail to the new node.
  node->prev = tail;
  return link_at_tail(*this, node);
}

t_double_list_node* t_double_list::insert_at(int index, void* item) {
  if (index >= count) return append(item);
  t_double_list_node* after = nullptr;
  if (index != 0) {
    // node_at reads a negative index as the head, so a negative index inserts after it.
    after = node_at(index - 1);
    // On an empty list, a negative index reaches here and node_at finds no head, so nothing is
    // inserted.
    if (!after) return nullptr;
  }
  t_double_list_node* node = new t_double_list_node;
  node->item = item;
  if (!after) {
    node->next = head;
    if (head) head->prev = node;
    head = node;
    if (!tail) tail = node;
  } else {
    node->prev = after;
    node->next = after->next;
    if (after->next) after->next->prev = node;
    after->next = node;
    if (after == tail) tail = node;
  }
  ++count;
  return node;
}

void t_double_list::remove_first() {
  if (head) remove_node(head);
}

void t_double_list::remove_at(int index) {
  if (index < 0 || index >= count || !head) return;
  remove_node(node_at(index));
}

t_double_list_node* t_double_list::remove_node(t_double_list_node* node) {
  if (!head || !node) return nullptr;
  t_double_list_node* next = node->next;
  if (node == head) head = next;
  // The tail moves back one; on a single-node list it becomes null, and the count check below
  // clears the head as well.
  if (node == tail) tail = node->prev;
  if (node->prev) node->prev->next = next;
  if (next) next->prev = node->prev;
  delete node;
  --count;
  if (count == 0) head = tail = nullptr;
  return next;
}

void* t_double_list::item_at(int index) const {
  if (!head || index >= count) return nullptr;
  if (index <= 0) return head->item;
  t_double_list_node* node = node_at(index);
  return node ? node->item : nullptr;
}

t_double_list_node* t_double_list::node_at(int index) const {
  if (!head || index >= count) return nullptr;
  if (index <= 0) return head;
  t_double_list_node* node = head;
  for (int i = 0; node && i < index; ++i) node = node->next;
  return node;
}

void* t_double_list::first_item() const { return head ? head->item : nullptr; }

void* t_double_list::next_item(const t_double_list_node* node) {
  // These follow links only, so on an open list they give null past either end.
  return node && node->next ? node->next->item : nullptr;
}

void* t_double_list::previous_item(const t_double_list_node* node) {
  return node && node->prev ? node->prev->item : nullptr;
}

void* t_double_list::next_item_in_ring(const t_double_list_node* node) const {
  if (!node) return nullptr;
  // Wraps to the head at the tail or at a null link, so it works on an open list as well as a
  // ring.
  if (node == tail || !node->next) return head ? head->item : nullptr;
  return node->next->item;
}

void* t_double_list::previous_item_in_ring(const t_double_list_node* node) const {
  if (!node) return nullptr;
  if (node == head || !node->prev) return tail ? tail->item : nullptr;
  return node->prev->item;
}

t_double_list_node* t_double_list::make_cyclic() {
  if (head && tail) {
    head->prev = tail;
    tail->next = head;
  }
  return head;
}

t_double_list_node* t_double_list::remove_node_from_ring(t_double_list_node* node) {
  if (!node || !head) return head;
  // A ring of one node is emptied outright.
  if (count < 2) {
    delete node;
    head = tail = nullptr;
    count = 0;
    return nullptr;
  }
  // Both neighbours are used without a null check, so the list must already be closed by
  // make_cyclic. Example: in a ring A, B, C, removing A links C to B and makes B the head.
  t_double_list_node* before = node->prev;
  t_double_list_node* after = node->next;
  before->next = after;
  after->prev = before;
  if (node == head) head = after;
  if (node == tail) tail = before;
  delete node;
  --count;
  return head;
}
