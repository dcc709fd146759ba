// The list cursor the engines read their result sheets and layouts through: the entry
// looked up last and the one after it come without a walk, any other from the head, and
// an index outside the list forgets the cursor.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/list.h"
#include "core/list_cursor.h"

namespace {

TEST(ListCursor, FollowsTheLastSheetAndWalksFromTheHeadOtherwise) {
  int sheets[4] = {0, 1, 2, 3};
  t_list list;
  for (int& sheet : sheets) list.append(&sheet);
  t_list_cursor cursor;

  struct Step {
    int32_t index;
    const int* item;
  };
  const Step steps[] = {{0, &sheets[0]}, {0, &sheets[0]}, {1, &sheets[1]},
                        {2, &sheets[2]}, {0, &sheets[0]}, {3, &sheets[3]},
                        {4, nullptr},    {-1, nullptr},   {1, &sheets[1]}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.index);
    t_list_node* node = cursor.find(list, step.index);
    EXPECT_EQ(t_list::item(node), step.item);
    if (step.item) {
      EXPECT_EQ(cursor.index, step.index);
      EXPECT_EQ(cursor.node, node);
    } else {
      EXPECT_EQ(cursor.index, -1);
    }
  }

  // The next sheet comes from the remembered node, not from a walk.
  cursor.find(list, 1);
  t_list_node* detour = cursor.node->next;
  t_list_node stand_in;
  stand_in.item = &sheets[3];
  cursor.node->next = &stand_in;
  EXPECT_EQ(t_list::item(cursor.find(list, 2)), &sheets[3]);
  list.head->next->next = detour;
}

TEST(ListCursor, FollowsTheLastLayoutAndWalksFromTheHeadOtherwise) {
  int layouts[3] = {0, 1, 2};
  t_list list;
  for (int& layout : layouts) list.append(&layout);
  t_list_cursor cursor;
  struct Step {
    int32_t index;
    const int* item;
  };
  const Step steps[] = {{0, &layouts[0]}, {1, &layouts[1]}, {2, &layouts[2]},
                        {0, &layouts[0]}, {3, nullptr},     {2, &layouts[2]}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.index);
    EXPECT_EQ(t_list::item(cursor.find(list, step.index)), step.item);
    EXPECT_EQ(cursor.index, step.item ? step.index : -1);
  }
}

}  // namespace
