// Numbers of server replies read with range checks: GROUP replies as servers send them, and
// hostile ones (negative, beyond 32 bits, out of order) that are refused rather than wrapped.
#include "online/reply_numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplyNumbersTest, GroupReplies) {
  // The count may be below the size of the range, as in 2 for 1 to 3, but not above it, as in 4
  // for 1 to 3. An empty group may have last one below first (5 and 4), while 9 and 4 is refused.
  struct Case {
    const char* line;
    bool valid;
    GroupReply expected;
  } cases[] = {
      {"211 3 1 3 alt.test", true, {3, 1, 3}},
      {"211 2 1 3 alt.test", true, {2, 1, 3}},
      {"211 0 0 0 alt.test", true, {0, 0, 0}},
      {"211 0 5 4 alt.test", true, {0, 5, 4}},
      {"211 0 3 7 alt.test", true, {0, 3, 7}},
      {"211\t1 7 7", true, {1, 7, 7}},
      {"211 4294967290 3 3 alt.test", false, {}},
      {"211 -100 -5 -1 alt.test", false, {}},
      {"211 5 10 2 alt.test", false, {}},
      {"211 0 9 4 alt.test", false, {}},
      {"211 4 1 3 alt.test", false, {}},
      {"211 1 1 4294967295 alt.test", false, {}},
      {"211 1 1 18446744073709551621 alt.test", false, {}},
      {"211 3 1x 3 alt.test", false, {}},
      {"211 3 1", false, {}},
      {"211 group selected", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The odd start values show that a valid reply really overwrites every field.
    GroupReply reply{99, 99, 99};
    EXPECT_EQ(ParseGroupReply(c.line, reply), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(reply.count, c.expected.count);
    EXPECT_EQ(reply.first, c.expected.first);
    EXPECT_EQ(reply.last, c.expected.last);
  }
}

TEST(ReplyNumbersTest, ANumberEndsAtABlankATabOrTheEnd) {
  const char* text = " 42\tnext";
  std::uint32_t n = 0;
  ASSERT_TRUE(ReadReplyNumber(text, n));
  EXPECT_EQ(n, 42u);
  // The pointer stops on the tab, not behind it, so the next read begins at the separator.
  EXPECT_STREQ(text, "\tnext");
  for (const char* bad : {"", "x1", "4294967296", "12a", "-1"}) {
    const char* p = bad;
    EXPECT_FALSE(ReadReplyNumber(p, n)) << bad;
    // A refused number leaves the pointer where it was. 4294967296 is one more than 32 bits can
    // hold.
    EXPECT_EQ(p, bad);
  }
  const char* largest = "4294967295";
  EXPECT_TRUE(ReadReplyNumber(largest, n));
  EXPECT_EQ(n, 4294967295u);
}

}  // namespace
