// The toolkit form of the default file names' time stamp.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "dialogs/current_timestamp.h"

TEST(Timestamp, CurrentStampAsToolkitText) {
  const std::regex form("(\\d{4})_(\\d{2})_(\\d{2})_(\\d{2})_(\\d{2})_(\\d{2})");
  wxString current = current_timestamp_text();
  EXPECT_TRUE(std::regex_match(std::string(current.ToAscii()), form));
}
