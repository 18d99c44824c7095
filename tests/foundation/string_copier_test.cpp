/*
 * Checks that StringCopier owns a separate buffer per copy, and that TrimmedString drops blanks
 * and line ends at both ends only.
 */
#include "foundation/string_copier.h"

#include <gtest/gtest.h>

#include "foundation/trimmed_string.h"

TEST(StringCopier, BuffersAndCopies) {
  StringCopier none(std::uint16_t{0});
  EXPECT_EQ(none.Buffer(), nullptr);
  EXPECT_EQ(none.ToString(), "");

  StringCopier text("abc");
  // The length counts the terminating zero.
  EXPECT_EQ(text.Length(), 4);
  StringCopier copy(text);
  copy.Buffer()[0] = 'x';
  EXPECT_EQ(copy.ToString(), "xbc");
  EXPECT_EQ(text.ToString(), "abc");

  char* before = text.Buffer();
  // Self-assignment must not free the buffer it copies from.
  text.Assign(text);
  EXPECT_EQ(text.Buffer(), before);
  EXPECT_EQ(text.ToString(), "abc");

  copy = none;
  EXPECT_EQ(copy.Buffer(), nullptr);
  // Both bytes are used with no zero after them, so ToString must stop at the length.
  StringCopier unterminated(std::uint16_t{2});
  unterminated.Buffer()[0] = 'h';
  unterminated.Buffer()[1] = 'i';
  EXPECT_EQ(unterminated.ToString(), "hi");
}

TEST(TrimmedString, Cases) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{" \tabc \r\n", "abc"}, {"   ", ""}, {"", ""}, {"a b", "a b"}, {"\nx", "x"}};
  for (auto& c : cases) EXPECT_EQ(TrimmedString(c.in), c.out) << c.in;
}
