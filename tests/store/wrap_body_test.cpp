/*
 * Runs WrapBody over a table of inputs and compares the output byte for byte. The line length goes
 * in through the settings, while the no-wrap flag is passed as an argument, so each run stores its
 * width before the call. Expected lines end in CRLF however the input ended them.
 */
#include "store/wrap_body.h"

#include <gtest/gtest.h>

#include <sstream>

#include "foundation/settings.h"
#include "foundation/setting_ids.h"
#include "tests/support/ini_fixture.h"

namespace {

struct WrapCase {
  const char* name;
  // Zero turns wrapping off. A width of 5 acts as 10, which is why "fghij klm", nine characters,
  // stays on one line.
  int width;
  bool noWrap;
  const char* input;
  const char* expected;
};

// At width 20, "aaa bbb ccc ddd eee" takes 19 columns and " fff" would make 23, so the last blank
// becomes the break. A tab counts for more than one column, or its row would fit in 15. Dots are
// doubled by their place in the output: ".dddddd" starts mid-line and gets its second dot because
// the wrap moves it to the front.
const WrapCase kCases[] = {
    {"fits", 20, false, "short line\n", "short line\r\n"},
    {"break at the last blank", 20, false, "aaa bbb ccc ddd eee fff\n", "aaa bbb ccc ddd eee\r\nfff\r\n"},
    {"word in progress moves down", 20, false, "aaaa bbbb cccc ddddddd\n", "aaaa bbbb cccc\r\nddddddd\r\n"},
    {"blanks at the break are dropped", 20, false, "aaaa bbbb cccc dddd     eeee\n", "aaaa bbbb cccc dddd\r\neeee\r\n"},
    {"a wrap at a trailing blank adds no empty line", 20, false, "aaaa bbbb cccc dddd  \nx\n",
     "aaaa bbbb cccc dddd\r\nx\r\n"},
    {"several wraps", 20, false, "one two three four five six seven eight nine ten\n",
     "one two three four\r\nfive six seven eight\r\nnine ten\r\n"},
    {"long word is copied whole", 10, false, "abcdefghijklmnop qr\n", "abcdefghijklmnop\r\nqr\r\n"},
    {"width raised to ten", 5, false, "abcde fghij klm\n", "abcde\r\nfghij klm\r\n"},
    {"width zero never wraps", 0, false, "aaaa bbbb cccc dddd eeee ffff gggg\n", "aaaa bbbb cccc dddd eeee ffff gggg\r\n"},
    {"no-wrap flag", 20, true, "aaaa bbbb cccc dddd eeee ffff gggg\n", "aaaa bbbb cccc dddd eeee ffff gggg\r\n"},
    {"tab advances to the next stop", 20, false, "\taaaa bbbb cccc\n", "\taaaa bbbb\r\ncccc\r\n"},
    {"quoted line is left whole", 20, false, "> aaaa bbbb cccc dddd eeee ffff\n", "> aaaa bbbb cccc dddd eeee ffff\r\n"},
    {"other quote markers", 20, false, "|aaaa bbbb cccc dddd eeee ffff\n", "|aaaa bbbb cccc dddd eeee ffff\r\n"},
    {"dot line doubled", 20, false, "...\n.x\nx.\n", "....\r\n..x\r\nx.\r\n"},
    {"dot on a continuation line doubled", 20, false, "aaaa bbbb cccc .dddddd\n", "aaaa bbbb cccc\r\n..dddddd\r\n"},
    {"dot doubled on unwrapped lines", 0, false, ".a\n", "..a\r\n"},
    {"CR dropped, last line ended", 20, false, "a\r\nb\r\nc", "a\r\nb\r\nc\r\n"},
    {"empty lines kept", 20, false, "a\n\n\nb\n", "a\r\n\r\n\r\nb\r\n"},
};

class WrapBodyTest : public testing::TestWithParam<WrapCase> {
 protected:
  IniFixture ini;
};

TEST_P(WrapBodyTest, Wraps) {
  const WrapCase& c = GetParam();
  SetIntParam(Setting::MessageLineLength, static_cast<std::int16_t>(c.width));
  std::istringstream in(c.input);
  std::ostringstream out;
  WrapBody(out, in, c.noWrap);
  EXPECT_EQ(out.str(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WrapBodyTest, testing::ValuesIn(kCases), [](const auto& info) {
  // GoogleTest accepts only letters, digits and underscores here and needs unique names, so two
  // rows must differ in more than blanks or punctuation.
  std::string name = info.param.name;
  for (char& ch : name)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

TEST(WrapBodyLongQuote, TwoHundredCharactersUnwrapped) {
  // No width is stored in this test, so the 200-character quoted line is tried under the default
  // setting.
  IniFixture ini;
  const std::string line = ">" + std::string(199, 'q');
  std::istringstream in(line + "\n");
  std::ostringstream out;
  WrapBody(out, in, false);
  EXPECT_EQ(out.str(), line + "\r\n");
}

}  // namespace
