/*
 * Checks loading strings by id and formatting them within fixed length bounds. The table registers
 * test strings that the tests then load.
 */
#include "foundation/resource_string.h"

#include <gtest/gtest.h>

#include <iterator>

#include "platform/win/resource_registry.h"

namespace {

// Must be defined before the table, which takes its c_str() during initialization.
const std::string kLongText(300, 'x');
KOLVI_STRING_TABLE(kResourceStringTestStrings,
  {30201, "Copying message %ld of %ld: %s"},
  {30202, kLongText.c_str()},
)

TEST(ResourceStringTest, LoadsAndFormats) {
  EXPECT_EQ(ResourceString(30201), "Copying message %ld of %ld: %s");
  EXPECT_EQ(ResourceString(30299), "");
  EXPECT_EQ(ResourceString(4262), "Internal error");
  EXPECT_EQ(ResourceString(30202).size(), kResourceStringMax);
  EXPECT_EQ(FormatResourceString(30201, 3L, 10L, "Hello"), "Copying message 3 of 10: Hello");
  // An unknown id gives an empty format, so the arguments are ignored.
  EXPECT_EQ(FormatResourceString(30299, 1), "");
  EXPECT_EQ(FormatString("%03u|%-4s|%x", 7u, "ab", 255u), "007|ab  |ff");
}

TEST(ResourceStringTest, LongResultIsCutAtTheBound) {
  std::string arg(600, 'a');
  std::string result = FormatString("<%s>", arg.c_str());
  EXPECT_EQ(result.size(), kFormatStringMax);
  // The "<" uses one place, so the closing ">" is cut off.
  EXPECT_EQ(result, "<" + std::string(kFormatStringMax - 1, 'a'));
  EXPECT_EQ(FormatString("%.500s", arg.c_str()).size(), 500u);
}

TEST(ResourceStringTest, AppendChar) {
  std::string text = "ab";
  AppendChar(text, 'c');
  AppendChar(text, '\0');
  // The explicit length keeps the NUL in the comparison.
  EXPECT_EQ(text, std::string("abc\0", 4));
}

}  // namespace
