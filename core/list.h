// The core's linked lists of untyped item pointers. A list allocates and frees its
// nodes only; whoever fills it owns the items and deletes them before clearing it.
// The fields are open so that callers may walk a list and keep node pointers.
#pragma once

struct t_list_node {
  void* item = nullptr;
  t_list_node* next = nullptr;
};

// Singly linked: head, tail and count.
class t_list {
 public:
  t_list_node* head = nullptr;
  t_list_node* tail = nullptr;
  int count = 0;

  t_list() = default;
  ~t_list();
  // A copy would share nodes with the original; copy the pointers with assign().
  t_list(const t_list&) = delete;
  t_list& operator=(const t_list&) = delete;

  void clear();
  t_list_node* append(void* item);
  void remove_first();
  // Nothing happens for an index outside 0 .. count - 1.
  void remove_at(int index);
  // An index of 0 or less gives the first item; null past the end or when empty.
  void* item_at(int index) const;
  // Null for a negative index or one past the end.
  t_list_node* node_at(int index) const;
  void* first_item() const;
  void* last_item() const;
  // Index of 0 or less replaces the head's item; nothing when there is no such node.
  void set_item_at(int index, void* item);
  // Shallow copy of the other list's item pointers, in order.
  void assign(const t_list& other);
  static void* item(const t_list_node* node) { return node ? node->item : nullptr; }
  // Links the other list's nodes after this list's tail. The other list still points
  // at them afterwards: the caller then sets its head and tail to null and count to 0.
  void append_list(const t_list& other);
  // Frees node, whose predecessor (null for the head) the caller gives; returns the node
  // that followed it, or null.
  t_list_node* remove_node(t_list_node* node, t_list_node* predecessor);
};

struct t_double_list_node {
  void* item = nullptr;
  t_double_list_node* next = nullptr;
  t_double_list_node* prev = nullptr;
};

// Doubly linked. It may be closed into a ring with make_cyclic; while it is a ring only
// the ring operations may be used, until the owner opens it again (tail->next and
// head->prev back to null).
class t_double_list {
 public:
  t_double_list_node* head = nullptr;
  t_double_list_node* tail = nullptr;
  int count = 0;

  t_double_list() = default;
  // Appends every item pointer of the other list, in order.
  t_double_list(const t_double_list& other);
  t_double_list& operator=(const t_double_list&) = delete;
  ~t_double_list();

  void clear();
  t_double_list_node* append(void* item);
  // index >= count appends, 0 makes a new head, otherwise inserts after the node at
  // index - 1 (by node_at, so a negative index inserts after the head); null (and no
  // change) when there is no such node.
  t_double_list_node* insert_at(int index, void* item);
  void remove_first();
  void remove_at(int index);
  // Returns the node that followed the removed one, or null.
  t_double_list_node* remove_node(t_double_list_node* node);
  void* item_at(int index) const;
  t_double_list_node* node_at(int index) const;
  static void* item(const t_double_list_node* node) { return node ? node->item : nullptr; }
  void* first_item() const;
  static void* next_item(const t_double_list_node* node);
  static void* previous_item(const t_double_list_node* node);
  // As above, but after the tail comes the head and before the head the tail.
  void* next_item_in_ring(const t_double_list_node* node) const;
  void* previous_item_in_ring(const t_double_list_node* node) const;
  // Closes the list into a ring; returns the head.
  t_double_list_node* make_cyclic();
  // Removes a node of a ring; returns the (possibly new) head, null when the ring is gone.
  t_double_list_node* remove_node_from_ring(t_double_list_node* node);
};
