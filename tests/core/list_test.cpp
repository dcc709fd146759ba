// The core's linked lists: node bookkeeping, removal at every position, ring operations.
#include <gtest/gtest.h>

#include <vector>

#include "core/list.h"

namespace {
// The lists hold only pointers into this array, so each item is checked both by address and by the
// value it points to.
int g_items[8] = {0, 1, 2, 3, 4, 5, 6, 7};

// Collects item values from head to tail and checks the list's bookkeeping along the way: the last
// node reached must be the tail, the walk length must equal count, and an empty list must have
// both head and tail null.
std::vector<int> items_of(const t_list& list) {
  std::vector<int> out;
  int n = 0;
  for (t_list_node* node = list.head; node; node = node->next, ++n) {
    out.push_back(*static_cast<int*>(t_list::item(node)));
    if (!node->next) {
      EXPECT_EQ(node, list.tail);
    }
  }
  EXPECT_EQ(n, list.count);
  if (list.count == 0) {
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
  }
  return out;
}

// Checks that every node's prev points to the node visited just before it, that the walk ends at
// tail, and that count matches the number of nodes visited.
std::vector<int> items_of(const t_double_list& list) {
  std::vector<int> out;
  const t_double_list_node* previous = nullptr;
  for (t_double_list_node* node = list.head; node; node = node->next) {
    EXPECT_EQ(node->prev, previous);
    out.push_back(*static_cast<int*>(node->item));
    previous = node;
  }
  EXPECT_EQ(previous, list.tail);
  EXPECT_EQ(static_cast<int>(out.size()), list.count);
  return out;
}

// Appends the first n items, so the list holds the values 0 to n-1 in order.
void fill(t_list& list, int n) {
  for (int i = 0; i < n; ++i) list.append(&g_items[i]);
}

void fill(t_double_list& list, int n) {
  for (int i = 0; i < n; ++i) list.append(&g_items[i]);
}
}  // namespace

TEST(List, RemovingTheOnlyNodeEmptiesTheList) {
  // Tries each of the three removal calls on a one-node list; each must leave the list empty with
  // head and tail null.
  for (int way = 0; way < 3; ++way) {
    t_list list;
    t_list_node* node = list.append(&g_items[1]);
    if (way == 0) list.remove_first();
    if (way == 1) list.remove_at(0);
    if (way == 2) {
      EXPECT_EQ(list.remove_node(node, nullptr), nullptr);
    }
    EXPECT_TRUE(items_of(list).empty());
  }
}

struct RemoveCase {
  int index;
  std::vector<int> left;
};

TEST(List, RemovesAtAnyIndex) {
  // Index 4 equals the count and -1 is negative; both are out of range, so nothing is removed.
  const RemoveCase cases[] = {
      {0, {1, 2, 3}}, {1, {0, 2, 3}}, {3, {0, 1, 2}}, {4, {0, 1, 2, 3}}, {-1, {0, 1, 2, 3}},
  };
  for (const RemoveCase& c : cases) {
    t_list list;
    fill(list, 4);
    list.remove_at(c.index);
    EXPECT_EQ(items_of(list), c.left) << c.index;
    // Appending after the removal shows whether tail was kept correct. For example, after removing
    // index 3, tail must be node 2, or the new node would not be reached from the head.
    list.append(&g_items[7]);
    EXPECT_EQ(list.last_item(), &g_items[7]);
  }
}

TEST(List, RemovingTheTailNodeMovesTheTailBack) {
  t_list list;
  fill(list, 3);
  t_list_node* before = list.node_at(1);
  // A singly linked node cannot find its predecessor, so the caller passes it in. The call returns
  // the node that followed the removed one, which is null for the tail.
  EXPECT_EQ(list.remove_node(list.tail, before), nullptr);
  EXPECT_EQ(list.tail, before);
  list.append(&g_items[5]);
  EXPECT_EQ(items_of(list), (std::vector<int>{0, 1, 5}));
  t_list_node* next = list.remove_node(list.node_at(1), list.head);
  EXPECT_EQ(next, list.tail);
  EXPECT_EQ(items_of(list), (std::vector<int>{0, 5}));
  // With a null predecessor the head itself is removed, and its successor, here also the tail, is
  // returned.
  EXPECT_EQ(list.remove_node(list.head, nullptr), list.tail);
  EXPECT_EQ(items_of(list), (std::vector<int>{5}));
}

TEST(List, IndexedAccess) {
  t_list list;
  EXPECT_EQ(list.item_at(0), nullptr);
  EXPECT_EQ(list.first_item(), nullptr);
  EXPECT_EQ(list.last_item(), nullptr);
  fill(list, 3);
  // A negative index is treated differently by the two calls: item_at gives the first item, while
  // node_at gives null.
  EXPECT_EQ(list.item_at(-1), &g_items[0]);
  EXPECT_EQ(list.node_at(-1), nullptr);
  EXPECT_EQ(list.item_at(list.count), nullptr);
  EXPECT_EQ(list.item_at(2), &g_items[2]);
  EXPECT_EQ(list.node_at(3), nullptr);
  EXPECT_EQ(t_list::item(nullptr), nullptr);
  // Tracing the three writes: index -5 replaces the first item, 2 replaces the last, and 9 is past
  // the end and is ignored, leaving {6, 1, 7}.
  list.set_item_at(-5, &g_items[6]);
  list.set_item_at(2, &g_items[7]);
  list.set_item_at(9, &g_items[5]);
  EXPECT_EQ(items_of(list), (std::vector<int>{6, 1, 7}));
}

TEST(List, AssignCopiesPointersAndAppendListTakesNodes) {
  t_list a, b;
  fill(a, 2);
  b.append(&g_items[7]);
  // assign discards b's own item 7 and copies a's item pointers. Assigning a list to itself leaves
  // it unchanged.
  b.assign(a);
  EXPECT_EQ(items_of(b), (std::vector<int>{0, 1}));
  b.assign(b);
  EXPECT_EQ(items_of(b), (std::vector<int>{0, 1}));

  t_list empty;
  // append_list moves the source's nodes over, so the test empties the source's fields by hand to
  // stop two lists from holding the same nodes. Appending an emptied list later adds nothing.
  empty.append_list(a);
  a.head = a.tail = nullptr;
  a.count = 0;
  EXPECT_EQ(items_of(empty), (std::vector<int>{0, 1}));
  empty.append_list(b);
  b.head = b.tail = nullptr;
  b.count = 0;
  EXPECT_EQ(items_of(empty), (std::vector<int>{0, 1, 0, 1}));
  empty.append_list(a);
  EXPECT_EQ(empty.count, 4);
}

TEST(DoubleList, InsertsAndRemovesKeepingBothLinks) {
  t_double_list list;
  fill(list, 3);
  // Starting from {0, 1, 2}: inserting at 0 goes before the head, giving {5, 0, 1, 2}; inserting
  // at 2 gives {5, 0, 6, 1, 2}; and index 99 is past the end, so 7 is appended.
  EXPECT_NE(list.insert_at(0, &g_items[5]), nullptr);
  EXPECT_NE(list.insert_at(2, &g_items[6]), nullptr);
  EXPECT_NE(list.insert_at(99, &g_items[7]), nullptr);
  EXPECT_EQ(items_of(list), (std::vector<int>{5, 0, 6, 1, 2, 7}));
  list.remove_first();
  // Index 4 in {0, 6, 1, 2, 7} removes 7; index 9 is out of range and removes nothing.
  list.remove_at(4);
  list.remove_at(9);
  EXPECT_EQ(items_of(list), (std::vector<int>{0, 6, 1, 2}));
  t_double_list_node* third = list.node_at(2);
  // In the double list, remove_node needs no predecessor and returns the successor of the removed
  // node, which is null when the tail is removed.
  EXPECT_EQ(list.remove_node(list.node_at(1)), third);
  EXPECT_EQ(list.remove_node(list.tail), nullptr);
  EXPECT_EQ(items_of(list), (std::vector<int>{0, 1}));
  EXPECT_EQ(list.item_at(-3), &g_items[0]);
  EXPECT_EQ(list.first_item(), &g_items[0]);
  EXPECT_EQ(t_double_list::next_item(list.head), &g_items[1]);
  EXPECT_EQ(t_double_list::previous_item(list.head), nullptr);
  EXPECT_EQ(t_double_list::next_item(list.tail), nullptr);
  list.remove_first();
  list.remove_first();
  EXPECT_TRUE(items_of(list).empty());
  EXPECT_EQ(list.head, nullptr);
  EXPECT_EQ(list.first_item(), nullptr);

  t_double_list into_empty;
  into_empty.insert_at(0, &g_items[3]);
  EXPECT_EQ(items_of(into_empty), (std::vector<int>{3}));
}

TEST(DoubleList, NegativeInsertIndexGoesAfterTheHead) {
  t_double_list empty;
  // On an empty list a negative index inserts nothing and returns null. On a non-empty list it
  // inserts right after the head.
  EXPECT_EQ(empty.insert_at(-1, &g_items[4]), nullptr);
  EXPECT_TRUE(items_of(empty).empty());
  t_double_list list;
  fill(list, 3);
  EXPECT_EQ(list.node_at(-2), list.head);
  EXPECT_NE(list.insert_at(-1, &g_items[7]), nullptr);
  EXPECT_EQ(items_of(list), (std::vector<int>{0, 7, 1, 2}));
}

TEST(DoubleList, CopiesItemPointers) {
  t_double_list list;
  fill(list, 3);
  t_double_list copy(list);
  EXPECT_EQ(items_of(copy), (std::vector<int>{0, 1, 2}));
  // The copy builds its own nodes but points at the same items.
  EXPECT_NE(copy.head, list.head);
}

TEST(DoubleList, RingWalksAroundAndShrinksToNothing) {
  t_double_list list;
  fill(list, 3);
  // make_cyclic links the tail and head to each other, so the ring lookups wrap around past either
  // end.
  t_double_list_node* head = list.make_cyclic();
  EXPECT_EQ(head, list.head);
  EXPECT_EQ(list.next_item_in_ring(list.tail), &g_items[0]);
  EXPECT_EQ(list.previous_item_in_ring(list.head), &g_items[2]);
  EXPECT_EQ(list.next_item_in_ring(list.head), &g_items[1]);
  // Removing the head from the ring returns the new head and relinks it with the tail in both
  // directions. Removing the last remaining node returns null and clears head and count.
  head = list.remove_node_from_ring(list.head);
  EXPECT_EQ(head->item, &g_items[1]);
  EXPECT_EQ(list.tail->next, head);
  EXPECT_EQ(head->prev, list.tail);
  EXPECT_EQ(list.count, 2);
  head = list.remove_node_from_ring(list.tail);
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(list.tail, head);
  EXPECT_EQ(list.remove_node_from_ring(head), nullptr);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.head, nullptr);
}

TEST(DoubleList, ClearingARingFreesEveryNodeOnce) {
  t_double_list list;
  fill(list, 4);
  list.make_cyclic();
  list.clear();  // would loop or free twice if it followed the ring past the tail
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.head, nullptr);
}
