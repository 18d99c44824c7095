// Which stored articles the server no longer has: the number list after the new headers names
// every article of the stored range (LISTGROUP, else XHDR MESSAGE-ID), and a list cut off marks
// nothing gone. A group served as a current server serves it, whose "XHDR LINES" lists only the
// articles that carry a "Lines:" header.
#include <gtest/gtest.h>

#include "tests/online/fake_group_fixture.h"
#include "tests/support/group_db_fixture.h"

namespace {

class GoneCheckTest : public FakeGroupFixture {};

TEST_F(GoneCheckTest, ArticlesWithoutALinesHeaderStayThroughTwoGetNewHeaders) {
  group.Add(1, 9);
  GetNewHeaders();
  ASSERT_EQ(Stored(), Range(1, 9)) << LogText();
  group.Add(10, 10);
  group.Add(11, 11, true);
  GetNewHeaders();
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  EXPECT_EQ(Stored(), Range(1, 11)) << commands;
  group.Add(12, 12, true);
  GetNewHeaders();
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  EXPECT_EQ(Stored(), Range(1, 12)) << commands;
}

TEST_F(GoneCheckTest, TheListOfTheStoredRangeComesByListgroupOrElseByMessageIds) {
  struct Case {
    bool refusesListGroup;
    const char* command;
  } cases[] = {{false, "LISTGROUP alt.test 2-4\r\n"}, {true, "XHDR MESSAGE-ID 2-4\r\n"}};
  std::uint32_t database = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    group = FakeNewsGroup();
    group.refusesListGroup = c.refusesListGroup;
    group.Add(2, 4);
    // A group database of its own for each case.
    WriteGroupFiles({{"alt.gone", kGroupSubscribed, 3}, {"alt.test", kGroupSubscribed, ++database}});
    GetNewHeaders();
    ASSERT_EQ(Stored(), Range(2, 4));
    // The server lost article 3 and has two new ones.
    group.Remove(3);
    group.Add(5, 6);
    GetNewHeaders();
    EXPECT_TRUE(dialogs.errors.empty()) << LogText();
    EXPECT_NE(commands.find(c.command), std::string::npos) << commands;
    EXPECT_EQ(Stored(), (std::vector<std::uint32_t>{2, 4, 5, 6})) << commands;
  }
}

TEST_F(GoneCheckTest, ANumberListCutOffMarksNothingGoneAndKeepsTheNewHeaders) {
  group.Add(1, 4, true);
  GetNewHeaders();
  ASSERT_EQ(Stored(), Range(1, 4));
  group.Remove(3);
  group.Add(5, 6);
  group.cutListAfter = 1;
  GetNewHeaders(true);
  ASSERT_EQ(dialogs.errors.size(), 1u) << LogText();
  EXPECT_EQ(dialogs.errors[0].reason, "Connection closed unexpectedly by server.");
  EXPECT_EQ(Stored(), Range(1, 6)) << commands;
}

}  // namespace
