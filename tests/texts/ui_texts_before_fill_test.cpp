// The catalogue before any filler has run; a binary of its own, since every other test
// fills it.
#include "tests/texts/ui_text_slots.h"

#include <gtest/gtest.h>

namespace {

TEST(UiTextCatalogue, EveryBufferIsAllZeroBeforeTheFirstFill) {
  for (const auto& slot : kAllUiTextSlots) {
    SCOPED_TRACE(slot.name);
    for (std::size_t i = 0; i < slot.capacity; ++i) ASSERT_EQ(slot.text[i], '\0') << "byte " << i;
  }
}

}  // namespace
