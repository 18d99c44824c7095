/*
 * Checks that SkipRePrefixes drops repeated "Re:" prefixes in any case, with the spaces after
 * them, only from the very start.
 */
#include "store/skip_re_prefixes.h"

#include <gtest/gtest.h>

namespace {

TEST(SkipRePrefixesTest, Subjects) {
  struct Case {
    const char* subject;
    const char* rest;
  } cases[] = {
      {"Re: hello", "hello"},
      {"RE:re:  Re:hello", "hello"},
      {"rE: x", "x"},
      {"Re:", ""},
      {"Re hello", "Re hello"},
      {"Re:\thello", "\thello"},  // only spaces follow a prefix
      {" Re: hello", " Re: hello"},
      {"Ref: x", "Ref: x"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(SkipRePrefixes(c.subject), c.rest) << c.subject;
  char text[] = "Re: Re: x";
  // The result points into the argument itself, past two prefixes of four characters.
  EXPECT_EQ(SkipRePrefixes(text), text + 8);
}

}  // namespace
