/*
 * Purges and compacts article databases written to disk for the test, then checks article counts,
 * file sizes and the progress lines shown. The hooks in GetStoreNeighbours stand between the group
 * file and its surroundings: the tests use them to supply the progress dialog, free disk space,
 * active tasks and out box figures. The fixture's dialog notes its template and texts in a shared
 * record, which also tells it when to press Cancel. The last test covers the byte size wording
 * used in messages.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>

#include "foundation/ini_paths.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/message_box_test_hook.h"
#include "store/article_list.h"
#include "store/format_byte_size.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "store/store_neighbours.h"
#include "toolkit/progress_dlg.h"
#include "tests/support/group_db_fixture.h"

namespace {

// The headless dialog: records what the run shows and presses Cancel when told.
struct Shown {
  std::vector<DWORD> templates;
  std::vector<std::string> lines;
  // -1 never equals a line count, so by default nothing is cancelled.
  LONG cancelAfterLines = -1;
};

class WatchedDlg : public ProgressDlg {
 public:
  // The record is held by reference because the code under test owns the dialog, and tests read
  // the record after the dialog is gone.
  WatchedDlg(Shown& shown, DWORD id) : ProgressDlg(nullptr, id, true), shown(shown) { shown.templates.push_back(id); }
  void SetItemText(int id, const std::string& text) override {
    ProgressDlg::SetItemText(id, text);
    shown.lines.push_back(text);
    // Lines are counted across dialogs until a test clears them, and the exact comparison presses
    // Cancel once, when that line appears.
    if (static_cast<LONG>(shown.lines.size()) == shown.cancelAfterLines) cancelled = 1;
  }

 private:
  Shown& shown;
};

// Purging by age (older than 10 days), or never, whatever the defaults say.
DefGroupProps PurgeProps(bool byAge) {
  DefGroupProps props;
  props.AssignDefaults();
  props.UseDefaultPurge = DefGroupProps::kOwnValues;
  // 3 in all four fields is the never case. By age uses 1 for articles without a body and 0 for
  // those with one.
  props.UnreadNoBodyAction = props.ReadNoBodyAction = byAge ? 1 : 3;
  props.UnreadBodyAction = props.ReadBodyAction = byAge ? 0 : 3;
  props.UnreadNoBodyDays = props.UnreadBodyDays = props.ReadNoBodyDays = props.ReadBodyDays = 10;
  return props;
}

off_t SizeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

class PurgeCompactTest : public GroupDbTest {
 protected:
  // A member with an initializer, because members are initialized in the order declared: the files
  // have to exist before groups below is set up. Moved after it, the group file would be opened
  // without them.
  bool written = [] {
    ResetMessageBoxes();
    WriteGroupFiles({{"alt.one", kGroupSubscribed, 1}, {"alt.two", 0, 2}, {"alt.three", kGroupSubscribed, 3},
                     {"Inbox", kGroupFolder, 4}});
    std::vector<TestArticle> articles(4);
    for (TestArticle& a : articles) a.body = "Subject: x\r\n\r\n" + std::string(3000, 'b') + "\r\n";
    // alt.one's purge by age takes all but its one recent article; alt.two never purges its old
    // ones; the folder's are recent.
    const std::int32_t recent = static_cast<std::int32_t>(std::time(nullptr)) - 3600;
    // An hour old is well inside the 10 days, so a purge by age leaves one of alt.one's four
    // articles.
    std::vector<TestArticle> mixed = articles;
    mixed[3].date = recent;
    WriteArticleDatabase(1, mixed);
    WriteArticleDatabase(2, articles);
    for (TestArticle& a : articles) a.date = recent;
    WriteArticleDatabase(4, articles);
    return true;
  }();
  GroupFileView groups{manager};
  Shown shown;

  PurgeCompactTest() {
    GetStoreNeighbours().makeProgressDlg = [this](TWindow*, DWORD id) {
      return std::make_unique<WatchedDlg>(shown, id);
    };
    GetStoreNeighbours().freeDiskSpace = [] { return std::uint64_t{1} << 40; };
    // Row 2, alt.three, has no database and is left out. Row 1, alt.two, gets the never
    // properties; the folder in row 3 gets purging by age, so its recent articles alone would not
    // show it was skipped, but the progress lines do.
    for (LONG n : {0, 1, 3}) {
      ArticleListView list(manager, groups.GetArticleListDocId(n), true);
      list->SetGroupProps(PurgeProps(n != 1));
    }
  }
  std::string Dat(std::uint32_t id) { return HomePath(FormatString("%08X.DAT", id).c_str()); }
};

TEST_F(PurgeCompactTest, PurgingRunsOverTheGroupsWithArticlesButNeverAFolder) {
  groups.GetGroupFile()->PurgeGroups(0, nullptr, false);
  // The shift binds before the or: 20623 is the low word and 4565 the high word of one DWORD.
  EXPECT_EQ(shown.templates, (std::vector<DWORD>{20623 | 4565 << 16}));
  EXPECT_EQ(shown.lines, (std::vector<std::string>{"Purging: alt.one", "Purging: alt.two"}));
  EXPECT_EQ(ReadArticleCount(1), 1u);  // its own properties purge the older ones
  EXPECT_EQ(ReadArticleCount(2), 4u);  // its properties keep these
  EXPECT_EQ(ReadArticleCount(4), 4u);  // a folder is not purged, whatever its properties

  shown.lines.clear();
  const SetN chosen = SetOf({1, 2});
  groups.GetGroupFile()->PurgeGroups(1, &chosen, false);  // alt.three has no database
  EXPECT_EQ(shown.lines, (std::vector<std::string>{"Purging: alt.two"}));
}

TEST_F(PurgeCompactTest, CancelEndsAPurgeAfterTheGroupBeingPurged) {
  {
    // alt.two must be due for purging here, or its four articles would remain even if Cancel were
    // ignored.
    ArticleListView list(manager, groups.GetArticleListDocId(1), true);
    list->SetGroupProps(PurgeProps(true));
  }
  shown.cancelAfterLines = 1;
  groups.GetGroupFile()->PurgeGroups(0, nullptr, false);
  // Cancel came with alt.one's own line, yet its purge still ran to the end.
  EXPECT_EQ(ReadArticleCount(1), 1u);
  EXPECT_EQ(ReadArticleCount(2), 4u);
}

TEST_F(PurgeCompactTest, NothingRunsWhileOnlineTasksAreActive) {
  GetStoreNeighbours().hasActiveTasks = [] { return true; };
  QueueMessageBoxAnswer(IDOK);
  groups.GetGroupFile()->PurgeGroups(0, nullptr, true);
  QueueMessageBoxAnswer(IDOK);
  groups.GetGroupFile()->CompactAll(true);
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_NE(ShownMessageBoxes()[0].text.find("cannot purge groups"), std::string::npos);
  EXPECT_NE(ShownMessageBoxes()[1].text.find("cannot compact databases"), std::string::npos);
  EXPECT_TRUE(shown.templates.empty());
  EXPECT_EQ(ReadArticleCount(1), 4u);
}

TEST_F(PurgeCompactTest, CompactionAfterAPurgeShrinksTheDataFilesAndTheOutBox) {
  bool outBoxCompacted = false;
  // 998000 of 1000000 bytes could be freed, far above the 20 percent set below.
  GetStoreNeighbours().outBoxStats = [](std::uint32_t& size, std::uint32_t& used, std::uint32_t& needed) {
    size = 1000000;
    used = needed = 2000;
  };
  GetStoreNeighbours().outBoxCompact = [&](ProgressDlg&) { outBoxCompacted = true; };
  SetIntParam(Setting::PurgingCompressOnPurge, 1);
  SetIntParam(Setting::PurgingCompressPercent, 20);
  const off_t before = SizeOf(Dat(1));
  groups.GetGroupFile()->PurgeGroups(0, nullptr, true);
  EXPECT_LT(SizeOf(Dat(1)), before);
  EXPECT_TRUE(outBoxCompacted);
  ASSERT_EQ(shown.templates.size(), 2u);
  // The second dialog belongs to the compaction. The out box needs 2000 bytes and goes before
  // alt.one, whose remaining article alone has a body of over 3000; alt.two lost nothing and is
  // left out.
  EXPECT_EQ(shown.templates[1], static_cast<DWORD>(20624 | 4570 << 16));
  // The smallest after compaction go first.
  // Only what would shrink, the smallest after compaction first.
  EXPECT_EQ(shown.lines, (std::vector<std::string>{"Purging: alt.one", "Purging: alt.two", "Compacting: Out Box",
                                                   "Compacting: alt.one"}));
  EXPECT_TRUE(ShownMessageBoxes().empty());
  shown.lines.clear();
  QueueMessageBoxAnswer(IDOK);
  // The hook still reports the old out box figures, so there is something to compact and the
  // question appears.
  groups.GetGroupFile()->CompactAll(true);  // the out box would still shrink
  EXPECT_NE(ShownMessageBoxes().back().text.find("Compact the databases?"), std::string::npos);
}

TEST_F(PurgeCompactTest, CompactionStopsWhenTheDiskLacksTheSpace) {
  // Purging without compaction leaves alt.one's file with room to give back, so the compaction
  // below has work to refuse.
  groups.GetGroupFile()->PurgeGroups(0, nullptr, false);
  std::uint64_t free = 0;
  GetStoreNeighbours().freeDiskSpace = [&] { return free; };
  // Answers are used in order: Yes to the question, then OK to the message about disk space.
  QueueMessageBoxAnswer(IDYES);
  QueueMessageBoxAnswer(IDOK);
  const off_t before = SizeOf(Dat(1));
  shown.lines.clear();
  groups.GetGroupFile()->CompactAll(true);
  EXPECT_EQ(SizeOf(Dat(1)), before);
  EXPECT_TRUE(shown.lines.empty());
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_NE(ShownMessageBoxes()[0].text.find("Compact the databases?"), std::string::npos);
  EXPECT_NE(ShownMessageBoxes()[1].text.find("K bytes, but less than 0 bytes were available"),
            std::string::npos)
      << ShownMessageBoxes()[1].text;
}

// Digits are cut, not rounded: 123456 gives 123.4K where rounding would give 123.5K. Below 1000
// there is no decimal, and G is the largest unit, so 5000000000000 stays 5000.0G.
TEST(FormatByteSizeTest, DigitsAreCutToOneDecimalInThousands) {
  const struct {
    std::uint64_t n;
    const char* text;
  } cases[] = {{0, "0 bytes"},        {999, "999 bytes"},     {1000, "1.0K bytes"},        {12345, "12.3K bytes"},
               {123456, "123.4K bytes"}, {1234567, "1.2M bytes"}, {4294967295u, "4.2G bytes"}, {5000000000000u, "5000.0G bytes"}};
  for (const auto& c : cases) EXPECT_EQ(FormatByteSize(c.n), c.text) << c.n;
}

}  // namespace
