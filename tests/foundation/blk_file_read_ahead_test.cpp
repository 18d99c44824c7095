#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/blk_file.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<BYTE> Filled(BYTE value) { return std::vector<BYTE>(BlkFile::kBlockSize, value); }

BYTE FirstByte(BlkFile& file, DWORD block) {
  std::vector<BYTE> buffer(BlkFile::kBlockSize, 0);
  EXPECT_TRUE(file.ReadBlock(block, buffer.data())) << block;
  return buffer[0];
}

TEST(BlkFileReadAhead, ReadsAheadStayCurrentWithWritesAndGatheredBlocks) {
  TempDir dir;
  BlkFile file(dir.File("00000001.DAT"));
  std::vector<DWORD> blocks;
  for (BYTE i = 0; i < 6; ++i) {
    blocks.push_back(file.Alloc());
    file.WriteBlock(blocks.back(), Filled(static_cast<BYTE>(10 + i)).data());
  }
  file.Flush();

  // Gathered before the read: newer than what the read brings from the file.
  file.BeginWriteBehind(4);
  file.WriteBlock(blocks[1], Filled(21).data());
  // The count runs past the end of the file and is cut there.
  file.ReadAhead(blocks[0], 100);
  file.WriteBlock(blocks[2], Filled(22).data());
  EXPECT_EQ(FirstByte(file, blocks[0]), 10);
  EXPECT_EQ(FirstByte(file, blocks[1]), 21);
  EXPECT_EQ(FirstByte(file, blocks[2]), 22);
  file.EndWriteBehind();
  EXPECT_EQ(FirstByte(file, blocks[2]), 22);
  // Written straight to the file while read ahead.
  file.WriteBlock(blocks[5], Filled(25).data());
  EXPECT_EQ(FirstByte(file, blocks[5]), 25);
  file.EndReadAhead();
  for (std::size_t i = 0; i < blocks.size(); ++i)
    EXPECT_EQ(FirstByte(file, blocks[i]), (std::vector<BYTE>{10, 21, 22, 13, 14, 25})[i]) << i;

  // Beyond the end nothing is read ahead, and a block that is not there still cannot be read.
  file.ReadAhead(blocks[5] + 1, 8);
  std::vector<BYTE> buffer(BlkFile::kBlockSize);
  EXPECT_FALSE(file.ReadBlock(blocks[5] + 1, buffer.data()));
}

// Several consecutive blocks from one buffer: read back from a copy read ahead, from gathered
// blocks and from the file.
TEST(BlkFileReadAhead, BlocksWrittenTogetherReadBackEverywhere) {
  TempDir dir;
  BlkFile file(dir.File("00000001.DAT"));
  std::vector<DWORD> blocks;
  for (BYTE i = 0; i < 6; ++i) blocks.push_back(file.Alloc());
  ASSERT_EQ(blocks.back(), blocks.front() + 5);
  std::vector<BYTE> run;
  for (BYTE i = 0; i < 6; ++i) {
    const std::vector<BYTE> block = Filled(static_cast<BYTE>(30 + i));
    run.insert(run.end(), block.begin(), block.end());
  }
  file.WriteBlocks(blocks[0], run.data(), 6);
  file.ReadAhead(blocks[0], 6);
  file.BeginWriteBehind(2);
  std::fill(run.begin(), run.end(), BYTE{40});
  file.WriteBlocks(blocks[1], run.data(), 3);
  for (std::size_t i = 0; i < blocks.size(); ++i)
    EXPECT_EQ(FirstByte(file, blocks[i]), (std::vector<BYTE>{30, 40, 40, 40, 34, 35})[i]) << i;
  file.EndWriteBehind();
  file.EndReadAhead();
  for (std::size_t i = 0; i < blocks.size(); ++i)
    EXPECT_EQ(FirstByte(file, blocks[i]), (std::vector<BYTE>{30, 40, 40, 40, 34, 35})[i]) << i;
}

// A held block is served from the copy it was given, beside the blocks read ahead and across
// further reads ahead, until the reads ahead end.
TEST(BlkFileReadAhead, HeldBlockServedFromItsCopyUntilTheReadsAheadEnd) {
  TempDir dir;
  BlkFile file(dir.File("00000001.DAT"));
  std::vector<DWORD> blocks;
  for (BYTE i = 0; i < 4; ++i) {
    blocks.push_back(file.Alloc());
    file.WriteBlock(blocks.back(), Filled(static_cast<BYTE>(50 + i)).data());
  }
  file.Flush();
  file.HoldBlock(blocks[0], Filled(60).data());
  file.ReadAhead(blocks[2], 2);
  EXPECT_EQ(FirstByte(file, blocks[0]), 60);
  EXPECT_EQ(FirstByte(file, blocks[3]), 53);
  file.ReadAhead(blocks[1], 1);
  EXPECT_EQ(FirstByte(file, blocks[0]), 60);
  file.WriteBlock(blocks[0], Filled(61).data());
  EXPECT_EQ(FirstByte(file, blocks[0]), 61);
  // A new hold replaces the old one.
  file.HoldBlock(blocks[2], Filled(62).data());
  EXPECT_EQ(FirstByte(file, blocks[0]), 61);
  EXPECT_EQ(FirstByte(file, blocks[2]), 62);
  file.EndReadAhead();
  for (std::size_t i = 0; i < blocks.size(); ++i)
    EXPECT_EQ(FirstByte(file, blocks[i]), (std::vector<BYTE>{61, 51, 52, 53})[i]) << i;
}

}  // namespace
