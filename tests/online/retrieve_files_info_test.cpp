// The work order of the file task: runs of parts, their flags, and a renumbering of the list.
#include "online/retrieve_files_info.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/set_members.h"

namespace {

using Info = RetrieveFilesInfo;
constexpr std::uint32_t kMissing = Info::kMissingPart;

// A run ends at the entry with the last-part flag: entries 0 to 2 are one file, entry 3 the other.
// The first file has a missing part in the middle.
const Info kTwoFiles{{4, kMissing, 6 | Info::kFirstPart | Info::kLastPart, 1 | Info::kLastPart}};

TEST(RetrieveFilesInfoTest, RunsAreWalkedFileByFileWithTheirLaunchPart) {
  EXPECT_EQ(kTwoFiles.CountFiles(), 2);
  EXPECT_EQ(kTwoFiles.CountFileParts(0), 3);
  EXPECT_EQ(kTwoFiles.HighestPosition(), 6);
  EXPECT_EQ(Members(kTwoFiles.GetArticleSet()), (std::vector<std::uint32_t>{1, 4, 6}));
  int index = 0;
  SetN positions;
  long launch;
  ASSERT_TRUE(kTwoFiles.NextFile(index, positions, launch));
  // The index moves to the start of the next run, here from 0 to 3.
  EXPECT_EQ(index, 3);
  EXPECT_EQ(Members(positions), (std::vector<std::uint32_t>{4, 6}));
  // The launch part is the position flagged as first part, wherever it stands in the run; without
  // such a flag it is -1.
  EXPECT_EQ(launch, 6);
  ASSERT_TRUE(kTwoFiles.NextFile(index, positions, launch));
  EXPECT_EQ(Members(positions), (std::vector<std::uint32_t>{1}));
  EXPECT_EQ(launch, -1);
  EXPECT_FALSE(kTwoFiles.NextFile(index, positions, launch));

  const Info second(kTwoFiles, 3);
  // The copy of a single run gains the first-part flag that entry 3 did not have.
  EXPECT_EQ(second.entries, (std::vector<std::uint32_t>{1 | Info::kFirstPart | Info::kLastPart}));
}

TEST(RetrieveFilesInfoTest, ARenumberingKeepsEveryEntryOnItsArticleWithItsFlags) {
  Info info = kTwoFiles;
  // Positions 0 and 5 go, 1 becomes 7: 4 -> 2, 6 -> 3.
  BigArray<long> map(7);
  // The index is the old position, the value the new one, and -1 marks an article that is gone.
  const long to[] = {-1, 7, 0, 1, 2, -1, 3};
  for (std::uint32_t i = 0; i < 7; ++i) map.Set(i, to[i]);
  info.Renumber(map);
  EXPECT_EQ(info.entries, (std::vector<std::uint32_t>{2, kMissing, 3 | Info::kFirstPart | Info::kLastPart,
                                                      7 | Info::kLastPart}));
  BigArray<long> removeFirst(8, MapRemoved{0, 3});
  // Positions 0 to 2 are removed: 2 becomes a missing part, 3 becomes 0 and 7 becomes 4, with the
  // flags untouched.
  info.Renumber(removeFirst);
  EXPECT_EQ(info.entries, (std::vector<std::uint32_t>{kMissing, kMissing, 0 | Info::kFirstPart | Info::kLastPart,
                                                      4 | Info::kLastPart}));
}

}  // namespace
