#include "foundation/blk_file.h"

#include <gtest/gtest.h>

#include "foundation/xerror.h"
#include "tests/support/temp_dir.h"

namespace {

class BlkFileTest : public testing::Test {
 protected:
  // Allocates a block and writes it, as a record writer does.
  DWORD AllocWritten(BlkFile& f) {
    DWORD b = f.Alloc();
    f.WriteBlock(b, block);
    return b;
  }
  TempDir dir;
  std::string path = dir.File("00000001.DAT");
  BYTE block[512] = {1, 2, 3};
};

}  // namespace

TEST_F(BlkFileTest, FirstAllocationAndFlush) {
  {
    BlkFile f(path);
    EXPECT_EQ(f.GetSize(), 0u);
    EXPECT_EQ(AllocWritten(f), 2u);
    f.Flush();
    EXPECT_EQ(f.GetSize(), 1536u);
  }
  std::string bytes = ReadWholeFile(path);
  ASSERT_EQ(bytes.size(), 1536u);
  EXPECT_EQ(bytes[0], 0);      // no region full
  EXPECT_EQ(bytes[512], 1);    // region 0 map: bit 0 = block 2
  EXPECT_EQ(bytes[1024], 1);   // the data block as written
  BlkFile again(path);
  EXPECT_EQ(again.Alloc(), 3u);  // the bitmaps were read back
}

TEST_F(BlkFileTest, FreeIgnoresInvalidBlocks) {
  BlkFile f(path);
  DWORD b = AllocWritten(f);
  for (DWORD bad : {0u, 1u, 4097u, 3u, 100000u}) f.Free(bad);
  EXPECT_FALSE(f.ReadBlock(1, block));  // a map block is not data
  EXPECT_FALSE(f.ReadBlock(3, block));  // past the end
  EXPECT_TRUE(f.ReadBlock(b, block));
  f.Free(b);
  EXPECT_EQ(f.Alloc(), b);  // freed blocks are found again
}

TEST_F(BlkFileTest, RegionBoundary) {
  BlkFile f(path);
  DWORD last = 0;
  for (int i = 0; i < 4095; ++i) last = AllocWritten(f);
  EXPECT_EQ(last, 4096u);
  DWORD next = AllocWritten(f);
  EXPECT_EQ(next, 4098u);  // region 1's first data block, after its map block 4097
  f.Flush();
  EXPECT_EQ(static_cast<BYTE>(ReadWholeFile(path)[0]), 1);  // region-full bit 0

  f.Free(100);  // a block of the full region clears its full bit
  EXPECT_EQ(f.Alloc(), 100u);
  EXPECT_EQ(f.Alloc(), 4099u);
}

TEST_F(BlkFileTest, CloseTrimsTrailingFreeBlocks) {
  {
    BlkFile f(path);
    DWORD a = AllocWritten(f);
    DWORD b = AllocWritten(f);
    AllocWritten(f);
    EXPECT_EQ(a, 2u);
    f.Free(b + 1);
    f.Free(b);
    f.Flush();
  }
  EXPECT_EQ(ReadWholeFile(path).size(), 1536u);
  {
    BlkFile f(path);
    f.Free(2);
    f.Flush();
  }
  EXPECT_EQ(ReadWholeFile(path).size(), 512u);  // block 0 only
}

TEST_F(BlkFileTest, TrimDropsEmptyLastRegion) {
  BlkFile f(path);
  std::vector<DWORD> blocks;
  for (int i = 0; i < 4096; ++i) blocks.push_back(AllocWritten(f));
  EXPECT_EQ(blocks.back(), 4098u);
  f.Free(4098);
  f.Free(4096);
  f.Flush();
  f.Close();
  EXPECT_EQ(ReadWholeFile(path).size(), 4096u * 512);  // up to block 4095
}

TEST_F(BlkFileTest, Stats) {
  BlkFile f(path);
  for (int i = 0; i < 10; ++i) AllocWritten(f);
  f.Flush();
  DWORD size, used, needed;
  EXPECT_EQ(f.GetStats(size, used, needed), 6144u);
  EXPECT_EQ(size, 12u * 512);
  EXPECT_EQ(used, 5120u);
  EXPECT_EQ(needed, 6144u);
}

TEST_F(BlkFileTest, AllRegionsFullRefusesBeforeWriting) {
  // A file whose block 0 marks all 512 regions full.
  std::string bytes(512, '\0');
  for (int i = 0; i < 64; ++i) bytes[i] = '\xFF';
  WriteWholeFile(path, bytes);
  BlkFile f(path);
  EXPECT_THROW(f.Alloc(), XError);
  f.Close();
  EXPECT_EQ(ReadWholeFile(path), bytes);
}

TEST_F(BlkFileTest, ClearEmptiesTheFile) {
  BlkFile f(path);
  AllocWritten(f);
  f.Flush();
  f.Clear();
  EXPECT_EQ(f.GetSize(), 0u);
  EXPECT_EQ(f.Alloc(), 2u);
}
