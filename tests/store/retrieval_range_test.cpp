#include "store/retrieval_range.h"

#include <gtest/gtest.h>

#include "foundation/xerror.h"

namespace {

TEST(RetrievalRange, StartAndCountByModeRenumberingAndLimits) {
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

TEST(RetrievalRange, MoreThanADatabaseHoldsIsRefusedBeforeFetching) {
  EXPECT_EQ(NewArticlesArraySize(0, 100), 101u);
  EXPECT_EQ(NewArticlesArraySize(31000, 1000), 32000u);
  try {
    NewArticlesArraySize(31000, 1001);
    FAIL() << "no error";
  } catch (const XError& error) {
    EXPECT_EQ(error.MessageId(), 4773);
    EXPECT_EQ(error.Location(), MakeLocation(16, 9, 1718));
    EXPECT_STREQ(error.what(), "There are too many messages to retrieve.");
  }
}

}  // namespace
