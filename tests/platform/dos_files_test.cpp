/*
 * Checks file functions that keep DOS habits on a Unix file system: wildcard matching, directory
 * search, text reading with CR LF, packed dates and times, and free disk space. The tests that
 * need files write them into a temporary directory of their own, made afresh by the fixture for
 * each test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/win/dos_files.h"
#include "tests/support/temp_dir.h"

namespace {

// Case is ignored, and the pattern must cover the whole name, so a further ".bak" fails. "*.*"
// also takes names without a dot, "*." takes just those, "?" does not stretch to the two
// characters of "12", and "*" matches even an empty name.
TEST(DosPattern, MatchesAsDosDoes) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"0*.IDX", "00001A2B.IDX", true}, {"0*.IDX", "00001a2b.idx", true}, {"0*.IDX", "10001A2B.IDX", false},
      {"0*.IDX", "00001A2B.IDX.bak", false}, {"*.*", "README", true},   {"*.*", "a.b", true},
      {"*.", "README", true},            {"*.", "a.b", false},           {"TMP?.$$$", "TMP1.$$$", true},
      {"TMP?.$$$", "TMP12.$$$", false},  {"*", "", true},                {"a*b*c", "aXbYbZc", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchDosPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

class DosFiles : public testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) { WriteWholeFile(dir + "/" + name, text); }
  TempDir temp;
  // Members are initialised in the order they are declared, so temp has to stay above dir.
  const std::string dir = temp.Dir();
};

TEST_F(DosFiles, FindsNormalFilesByPatternAndDirectoriesOnlyWhenAsked) {
  Write("00000001.IDX", "12345");
  Write("00000002.idx", "");
  Write("00000001.DAT", "x");
  Write(".0hidden.IDX", "");
  mkdir((dir + "/0dir.IDX").c_str(), 0755);
  auto found = FindFiles((dir + "/0*.IDX").c_str(), A_NORMAL);
  // The directory fits the pattern but was not asked for, and ".0hidden.IDX" does not begin with
  // 0. That leaves the two plain files, in name order and with their case kept.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "00000001.IDX");
  EXPECT_EQ(found[0].size, 5u);
  EXPECT_NE(found[0].date, 0);
  EXPECT_EQ(found[1].name, "00000002.idx");
  // The wider pattern and both flags add the hidden file and the directory to the two plain files,
  // which makes four.
  EXPECT_EQ(FindFiles((dir + "/*.IDX").c_str(), A_SUBDIR | A_HIDDEN).size(), 4u);
  EXPECT_TRUE(FindFiles((dir + "/missing/*.*").c_str(), A_NORMAL).empty());
}

TEST_F(DosFiles, TextModeReadsCrLfAsLf) {
  // The CR of one pair sits at the end of the first read chunk.
  std::string big(16383, 'a');
  Write("t.txt", "one\r\ntwo\rthree\n" + big + "\r\nlast");
  TextModeReader reader;
  ASSERT_TRUE(reader.Open((dir + "/t.txt").c_str()));
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "one");
  EXPECT_EQ(lines[1], "two\rthree") << "a lone CR stays";
  EXPECT_EQ(lines[2], big);
  // The last line has no line end and is still returned; reaching the end of the file does not
  // count as a failure.
  EXPECT_EQ(lines[3], "last");
  EXPECT_FALSE(reader.Failed());
  EXPECT_FALSE(reader.Open((dir + "/none.txt").c_str()));
  EXPECT_FALSE(reader.Open(dir.c_str())) << "a directory is no text file";
}

TEST(DosClock, PacksDateAndTime) {
  DosDate date;
  DosTime time;
  GetDosDateTime(date, time);
  EXPECT_GE(date.year, 2024);
  EXPECT_GE(date.month, 1);
  EXPECT_LE(date.month, 12);
  EXPECT_LT(time.hsecond, 100);
  DosDate d{21, 12, 2026, 1};
  DosTime t{13, 45, 59, 0};
  // The year is counted from 1980 and sits above 4 bits of month and 5 bits of day: 46, 12 and 21
  // pack to 23957.
  EXPECT_EQ(PackDosDate(d), ((2026 - 1980) << 9) | (12 << 5) | 21);
  // Five bits cannot hold 59 seconds, so they are stored in steps of two: 59 / 2 gives 29. The
  // hundredths are dropped.
  EXPECT_EQ(PackDosTime(t), (13 << 11) | (45 << 5) | 29);
}

TEST(DiskSpace, AnswersForAnExistingPathOnly) {
  std::uint64_t free = 0;
  EXPECT_TRUE(GetDiskFreeBytes("/tmp", free));
  EXPECT_GT(free, 0u);
  EXPECT_FALSE(GetDiskFreeBytes("/no/such/dir", free));
}

}  // namespace
