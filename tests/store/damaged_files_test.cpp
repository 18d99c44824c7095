// Stored files damaged on disk (emptied, cut, junk appended, a header of 0xFF) opened by the
// program's own readers: the user is told which file it was, the file is moved aside, and the
// reader goes on with it empty, writing nothing over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/ini_paths.h"
#include "platform/win/message_box_test_hook.h"
#include "store/article_file.h"
#include "store/group_file.h"
#include "store/out_box.h"
#include "tests/support/article_db_builder.h"
#include "tests/support/group_db_fixture.h"

namespace {

// Number of the test article database, from which its file names are formed.
constexpr std::uint32_t kArticles = 0x77;

std::vector<GroupEntry> ThreeGroups() {
  return {{"comp.lang.c", kGroupSubscribed, 1}, {"news.answers", 0, 2}, {"Saved", kGroupFolder, 3}};
}

// Rewrites the whole file after the change, so the change may shorten, extend or replace the bytes
// freely.
void Damage(const std::string& path, const std::function<void(std::string&)>& change) {
  std::string bytes = ReadWholeFile(path);
  change(bytes);
  WriteWholeFile(path, bytes);
}

// One kind of damage to one file. The loop runs write, damage and open in that order, and open is
// run a second time to see the state left behind.
struct Case {
  const char* what;
  const char* file;  // the damaged file, in the home directory
  std::function<void()> write;
  std::function<void(std::string&)> damage;
  // Opens the file as the program does; answers the rows it then shows.
  std::function<long()> open;
};

// The temporary is destroyed when the return statement ends, so each call is a complete open and
// close and the next one starts from what is on disk.
long OpenGroups() { return GroupFile().GetCount(); }

// The owner and the waiting set are declared first so that they outlive the temporary article file
// constructed from them.
long OpenArticles() {
  RecordingOwner owner;
  SetN waiting;
  return static_cast<long>(ArticleFile(owner, waiting, kArticles).GetCount());
}

long OpenOutBox() { return OutBox().GetCount(); }

void WriteArticles() { WriteArticleDatabase(kArticles, std::vector<TestArticle>(3)); }

// Starts from an empty index; the damage step supplies all of its bytes.
void WriteOutBoxIndex() { WriteWholeFile(HomePath("outbox.idx"), ""); }

// Message boxes are recorded globally, so they are reset on both sides of a test to keep one
// test's boxes out of the next.
class DamagedFilesTest : public GroupDbTest {
 protected:
  void SetUp() override { ResetMessageBoxes(); }
  void TearDown() override { ResetMessageBoxes(); }
};

TEST_F(DamagedFilesTest, TheUserIsToldTheFileIsMovedAsideAndItStartsEmpty) {
  // Must stay alive as long as the cases, which keep only the pointer from c_str().
  const std::string idx = FormatArticleFileName(kArticles, "IDX");
  const Case cases[] = {
      {"emptied names", "GROUPS.DAT", [] { WriteGroupFiles(ThreeGroups()); }, [](std::string& b) { b.clear(); },
       OpenGroups},
      {"names cut", "GROUPS.DAT", [] { WriteGroupFiles(ThreeGroups()); }, [](std::string& b) { b.resize(b.size() / 2); },
       OpenGroups},
      {"group records of 0xFF", "GROUPS.IDX", [] { WriteGroupFiles(ThreeGroups()); },
       [](std::string& b) { b.assign(b.size(), '\xFF'); }, OpenGroups},
      {"index header of 0xFF", idx.c_str(), WriteArticles, [](std::string& b) { std::fill_n(b.begin(), 32, '\xFF'); },
       OpenArticles},
      {"older index with junk after", idx.c_str(), WriteArticles,
       [](std::string& b) {
         b[4] = 7;  // an older layout's highest number: nothing may follow its records
         // 128 bytes are the 32-byte header and the three 32-byte records written above, so the
         // junk begins right after the last record.
         b.resize(4 * 32);
         b += "junk";
       },
       OpenArticles},
      {"junk appended to the outbox", "outbox.idx", WriteOutBoxIndex, [](std::string& b) { b += std::string(1661, 'j'); },
       OpenOutBox},
      {"outbox of junk records", "outbox.idx", WriteOutBoxIndex, [](std::string& b) { b.assign(1664, 'j'); },
       OpenOutBox},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with nothing but the ini file. A ".damaged" copy left by the case before
    // could otherwise satisfy the checks for this one.
    for (const auto& entry : std::filesystem::directory_iterator(HomePath("")))
      if (entry.is_regular_file() && entry.path().filename() != "kolvi.ini") std::filesystem::remove(entry.path());
    ResetMessageBoxes();
    c.write();
    const std::string path = HomePath(c.file);
    Damage(path, c.damage);
    // Taken before opening, because the reader moves the file away.
    const std::string damaged = ReadWholeFile(path);
    // Opening may show more than one box, so two answers are ready. The texts of the first and the
    // last box are joined below, which are the same box if only one was shown.
    QueueMessageBoxAnswer(IDOK);
    QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(c.open(), 0);
    // Stops the test here, since the next line indexes the list.
    ASSERT_FALSE(ShownMessageBoxes().empty());
    const std::string told = ShownMessageBoxes()[0].text + ShownMessageBoxes().back().text;
    EXPECT_NE(told.find(path + " is damaged"), std::string::npos) << told;
    EXPECT_EQ(ReadWholeFile(path + ".damaged"), damaged) << "the damaged copy is kept as it was";
    ResetMessageBoxes();
    EXPECT_EQ(c.open(), 0) << "opened again, it is simply empty";
    EXPECT_TRUE(ShownMessageBoxes().empty());
  }
}

// The counterpart of the damage cases: the same writers without damage must give every row and no
// message, which shows that the zeros above come from the damage.
TEST_F(DamagedFilesTest, WholeFilesOpenWithoutAWord) {
  WriteGroupFiles(ThreeGroups());
  WriteArticles();
  EXPECT_EQ(OpenGroups(), 3);
  EXPECT_EQ(OpenArticles(), 3);
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

}  // namespace
