/*
 * Checks that records written through the stream classes survive write-behind on a block file.
 * Between BeginWriteBehind and EndWriteBehind blocks may still be waiting in memory, and reads
 * must find them there; ending it writes them out, which is also where a failed write comes to
 * light.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/blk_file.h"
#include "foundation/stream_file.h"
#include "foundation/xerror.h"
#include "tests/support/temp_dir.h"

namespace {

std::string ReadRecord(BlkFile& file, DWORD head) {
  IStreamFile in(file, head);
  std::string text(in.GetLength(), '\0');
  // Shrinking to the count actually read makes a short read show up as a shorter text.
  text.resize(in.Read(text.data(), static_cast<unsigned>(text.size())));
  return text;
}

DWORD WriteRecord(BlkFile& file, const std::string& text) {
  OStreamFile out(file);
  out.Write(text.data(), static_cast<unsigned>(text.size()));
  out.Commit();
  return out.GetHead();
}

TEST(BlkFileWriteBehind, GatheredBlocksReadBackBeforeAndAfterTheyAreWritten) {
  TempDir dir;
  const std::string path = dir.File("00000001.DAT");
  std::vector<DWORD> heads;
  std::vector<std::string> texts;
  {
    BlkFile file(path);
    file.BeginWriteBehind(4);
    for (int i = 0; i < 10; ++i) {
      // Every third record spans data blocks, which come before its head block is written.
      texts.push_back(std::string(i % 3 ? 40 : 1500, static_cast<char>('a' + i)) + std::to_string(i));
      heads.push_back(WriteRecord(file, texts.back()));
    }
    for (std::size_t i = 0; i < heads.size(); ++i) EXPECT_EQ(ReadRecord(file, heads[i]), texts[i]) << i;
    // A record rewritten while its block is still gathered.
    {
      OStreamFile out(file, heads[1]);
      // The record had 41 characters and now has 7, so reading it back also proves that the new
      // length replaced the old.
      out.Write("changed", 7);
      out.Commit();
    }
    texts[1] = "changed";
    file.EndWriteBehind();
    file.Flush();
  }
  // A fresh object has nothing gathered, so these texts can only come from the file.
  BlkFile again(path);
  for (std::size_t i = 0; i < heads.size(); ++i) EXPECT_EQ(ReadRecord(again, heads[i]), texts[i]) << i;
}

TEST(BlkFileWriteBehind, AFailedWriteIsReportedWhenTheBlocksAreWritten) {
  // On Linux every write to this device fails for lack of space. WriteRecord must still pass,
  // because its block is only gathered.
  BlkFile full("/dev/full");
  full.BeginWriteBehind(64);
  WriteRecord(full, "one block");
  EXPECT_THROW(full.EndWriteBehind(), XError);
}

}  // namespace
