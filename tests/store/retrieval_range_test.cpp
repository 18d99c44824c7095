/*
 * Feeds ChooseRetrievalRange with a mode, the server's count and number range, the highest number
 * already fetched and the limits, and checks where fetching starts and how many articles it
 * covers. The first test leaves the room argument at its default. The second passes it and also
 * checks how many articles were left behind.
 */
#include "store/retrieval_range.h"

#include <gtest/gtest.h>


namespace {

TEST(RetrievalRange, StartAndCountByModeRenumberingAndLimits) {
  // With 900 fetched and 1000 the last, 901 to 1000 are new; a limit of 50 moves the start to 951.
  // A highest number above the last, 900 against 80, starts again from the first. Catching up
  // starts at last + 1, which wraps to 0 at 0xFFFFFFFF.
  struct Case {
    const char* what;
    int mode;
    std::uint32_t reported, first, last, highest;
    RetrievalLimits limits;
    std::uint32_t start, count;
  } cases[] = {
      {"new, limited to 50", kRetrieveNew, 900, 100, 1000, 900, {true, 50, 0}, 951, 50},
      {"new, unlimited", kRetrieveNew, 900, 100, 1000, 900, {false, 50, 0}, 901, 100},
      {"new, the server's count is lower", kRetrieveNew, 40, 100, 1000, 900, {false, 0, 0}, 901, 40},
      {"new, nothing fetched yet", kRetrieveNew, 901, 100, 1000, 0, {false, 0, 0}, 100, 901},
      {"new, nothing new", kRetrieveNew, 901, 100, 1000, 1000, {false, 0, 0}, 1001, 0},
      {"server renumbered", kRetrieveNew, 80, 1, 80, 900, {false, 0, 0}, 1, 80},
      {"limit above the last number", kRetrieveNew, 80, 1, 80, 0, {true, 500, 0}, 1, 80},
      {"catch up", kRetrieveCatchUp, 900, 100, 1000, 900, {true, 50, 0}, 1001, 0},
      {"catch up at the largest number", kRetrieveCatchUp, 1, 1, 0xFFFFFFFF, 0, {false, 0, 0}, 0, 0},
      {"sample ignores LimitHeaders", kRetrieveSample, 5000, 1, 5000, 0, {false, 50, 300}, 4701, 300},
      {"all", kRetrieveAll, 900, 100, 1000, 900, {true, 50, 0}, 100, 900},
  };
  for (const Case& c : cases) {
    const RetrievalRange range = ChooseRetrievalRange(c.mode, c.reported, c.first, c.last, c.highest, c.limits);
    EXPECT_EQ(range.start, c.start) << c.what;
    EXPECT_EQ(range.count, c.count) << c.what;
  }
}

// What does not fit is taken from the oldest end, and counted.
TEST(RetrievalRange, TheNewestThatFitComeAndTheRestIsCounted) {
  // Room for 31999 of 1000000 starts at 1000000 - 31999 + 1 = 968002 and leaves 968001. Articles
  // cut by the group's own limit do not count as left: 20000 of 100000 leaves 0. With gaps, left
  // comes from the reported count, 20000 - 10000, not from the span of numbers.
  struct Case {
    const char* what;
    int mode;
    std::uint32_t reported, first, last, highest;
    RetrievalLimits limits;
    std::uint32_t room;
    std::uint32_t start, count, left;
  } cases[] = {
      {"a million on the server", kRetrieveNew, 1000000, 1, 1000000, 0, {false, 500, 50}, 31999, 968002, 31999, 968001},
      {"the group's limit is below the room", kRetrieveNew, 100000, 1, 100000, 0, {true, 20000, 50}, 31999, 80001,
       20000, 0},
      {"the group's limit is above the room", kRetrieveNew, 100000, 1, 100000, 80000, {true, 20000, 50}, 11999, 88002,
       11999, 8001},
      {"everything fits", kRetrieveNew, 900, 100, 1000, 0, {false, 0, 0}, 900, 100, 900, 0},
      {"no room at all", kRetrieveNew, 900, 100, 1000, 0, {false, 0, 0}, 0, 1001, 0, 900},
      {"no room at the largest number", kRetrieveNew, 9, 0xFFFFFFF7, 0xFFFFFFFF, 0, {false, 0, 0}, 0, 0xFFFFFFFF, 0,
       9},
      {"all headers", kRetrieveAll, 50000, 1, 50000, 0, {false, 0, 0}, 31999, 18002, 31999, 18001},
      {"a sample", kRetrieveSample, 50000, 1, 50000, 0, {false, 0, 300}, 200, 49801, 200, 100},
      {"gaps in the numbers", kRetrieveNew, 20000, 1, 100000, 0, {false, 0, 0}, 10000, 90001, 10000, 10000},
  };
  for (const Case& c : cases) {
    const RetrievalRange range =
        ChooseRetrievalRange(c.mode, c.reported, c.first, c.last, c.highest, c.limits, c.room);
    EXPECT_EQ(range.start, c.start) << c.what;
    EXPECT_EQ(range.count, c.count) << c.what;
    EXPECT_EQ(range.left, c.left) << c.what;
  }
}

}  // namespace
