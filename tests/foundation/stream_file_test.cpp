/*
 * Checks records kept as chains of 512-byte blocks inside a BlkFile. OStreamFile writes a record
 * and, once closed, gives its head block number and footprint; IStreamFile follows the chain from
 * that head. A short record sits inside its head block, while a longer one has data blocks whose
 * numbers are listed in the head and then in further index blocks. The tests cover the borders
 * between these forms, reuse of freed blocks, damaged chains, interrupted rewrites and the
 * iostream adapters on top.
 */
#include "foundation/stream_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "foundation/little_endian.h"
#include "foundation/stream_store.h"
#include "foundation/xerror.h"
#include "tests/support/crash_at_step.h"
#include "tests/support/temp_dir.h"

namespace {

// i * 31 alone repeats every 256 bytes, which would make all blocks alike. Adding i / 512 shifts
// each block by one, so blocks read in the wrong order show up.
std::string Pattern(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 31 + i / 512) & 0xFF);
  return s;
}

// Pieces of 1000 bytes do not line up with the 512-byte blocks, so writes cross block borders. An
// empty text makes no Write call, yet Close still yields a record. Close comes before the
// footprint and head are asked for, as the last blocks are settled there.
DWORD WriteRecord(BlkFile& f, const std::string& bytes, DWORD& footprint) {
  OStreamFile w(f);
  for (std::size_t at = 0; at < bytes.size(); at += 1000)
    w.Write(bytes.data() + at, static_cast<unsigned>(std::min<std::size_t>(1000, bytes.size() - at)));
  w.Close();
  footprint = w.GetFootprint();
  return w.GetHead();
}

std::string ReadRecord(BlkFile& f, DWORD head, DWORD skip = 0) {
  IStreamFile r(f, head, skip);
  std::string out;
  char buf[700];
  while (unsigned n = r.Read(buf, sizeof buf)) out.append(buf, n);
  return out;
}

class RecordTest : public testing::Test {
 protected:
  TempDir dir;
  // Declared after dir so that it is destroyed first: the file is closed before its directory goes
  // away.
  BlkFile file{dir.File("OUTBOX.DAT")};
};

}  // namespace

TEST_F(RecordTest, SizesAroundTheBlockLimits) {
  // The head has 8 bytes of header and 504 left, for inline text or for 126 block numbers. So 505
  // bytes need a data block, and 126 * 512 = 64512 bytes are the most without an index block. One
  // byte more adds a data block and an index block: 1 + 127 + 1 = 129. For 300000 bytes there are
  // 586 data blocks; the 460 beyond the head's 126 take four index blocks, five with the head. A
  // fileSize of 0 means it is not checked.
  struct Case {
    std::size_t length;
    DWORD footprint;
    DWORD fileSize;  // blocks 0 and 1 plus the record's blocks
  } cases[] = {
      {0, 512, 3 * 512},
      {504, 512, 3 * 512},
      {505, 1024, 4 * 512},
      {64512, 127 * 512, 129 * 512},
      {64513, 129 * 512, 131 * 512},
      {300000, (586 + 5) * 512, 0},
  };
  for (const Case& c : cases) {
    TempDir d;
    BlkFile f(d.File("r.dat"));
    std::string bytes = Pattern(c.length);
    DWORD footprint = 0;
    DWORD head = WriteRecord(f, bytes, footprint);
    EXPECT_EQ(head, 2u) << c.length;
    EXPECT_EQ(footprint, c.footprint) << c.length;
    if (c.fileSize) {
      EXPECT_EQ(f.GetSize(), c.fileSize) << c.length;
    }
    EXPECT_EQ(ReadRecord(f, head), bytes) << c.length;
  }
}

// Written at once, a record is the one a writer makes, byte for byte, in the same blocks.
TEST(RecordAtOnce, IsTheRecordAWriterMakes) {
  for (const std::size_t length : {0, 1, 503, 504, 505, 3000}) {
    TempDir d;
    std::string files[2];
    for (const bool atOnce : {false, true}) {
      BlkFile f(d.File(atOnce ? "once.dat" : "writer.dat"));
      const std::string bytes = Pattern(length);
      DWORD footprint;
      const DWORD head = atOnce ? WriteNewRecord(f, bytes.data(), static_cast<unsigned>(length))
                                : WriteRecord(f, bytes, footprint);
      f.Flush();
      EXPECT_EQ(ReadRecord(f, head), bytes) << length;
      // Closed before the raw bytes are read, so the comparison sees everything the file object
      // still held.
      f.Close();
      files[atOnce] = ReadWholeFile(d.File(atOnce ? "once.dat" : "writer.dat"));
    }
    EXPECT_EQ(files[1], files[0]) << length;
  }
}

TEST_F(RecordTest, HeadBlockLayout) {
  DWORD footprint;
  DWORD head = WriteRecord(file, Pattern(64513), footprint);
  BYTE block[512];
  ASSERT_TRUE(file.ReadBlock(head, block));
  // The head starts with the record's length, then the number of the next index block, then the
  // data block numbers.
  EXPECT_EQ(GetLE32(block), 64513u);
  EXPECT_EQ(GetLE32(block + 8), 3u);         // first data block
  DWORD nextIndex = GetLE32(block + 4);       // the 127th data block needs an index block
  ASSERT_TRUE(file.ReadBlock(nextIndex, block));
  EXPECT_EQ(GetLE32(block + 8), nextIndex - 1);  // the data block is taken before its index block
}

TEST_F(RecordTest, SecondWriteMovesInlineBytesToTheFirstDataBlock) {
  std::string bytes = Pattern(600);
  OStreamFile w(file);
  w.Write(bytes.data(), 300);
  EXPECT_EQ(file.GetSize(), 0u);  // still in the head buffer
  // The total of 600 no longer fits the 504 inline bytes, so the 300 held back move out with the
  // new ones. The first 512 fill block 3, behind the reserved head at 2; the other 88 wait for
  // Close.
  w.Write(bytes.data() + 300, 300);
  EXPECT_EQ(file.GetSize(), 4u * 512);  // one full data block stored at block 3
  w.Close();
  EXPECT_EQ(w.GetFootprint(), 3u * 512);
  EXPECT_EQ(ReadRecord(file, w.GetHead()), bytes);
}

TEST_F(RecordTest, SkipAndEnd) {
  DWORD fp;
  DWORD head = WriteRecord(file, "0123456789abcdefghij", fp);
  EXPECT_EQ(ReadRecord(file, head, 10), "abcdefghij");
  std::string big = Pattern(5000);
  DWORD head2 = WriteRecord(file, big, fp);
  EXPECT_EQ(ReadRecord(file, head2, 1500), big.substr(1500));
  EXPECT_EQ(ReadRecord(file, head2, 9999), "");
}

TEST_F(RecordTest, RewriteAndDeleteFreeTheChain) {
  DWORD fp;
  DWORD head = WriteRecord(file, Pattern(3000), fp);  // head + 6 data blocks: 2..8
  {
    OStreamFile w(file, head);
    w.Write("short", 5);
    w.Close();
    EXPECT_EQ(w.GetHead(), head);
  }
  EXPECT_EQ(ReadRecord(file, head), "short");
  EXPECT_EQ(file.Alloc(), 3u);  // the old data blocks are free again
  // Gives back the block taken just to probe, before the record itself is deleted.
  file.Free(3);
  DeleteRecord(file, head);
  EXPECT_EQ(file.Alloc(), 2u);
}

// A writer given the head block that a reader has just read frees the same old chain; once the
// reader has gone on to a further index block it no longer offers the head.
TEST_F(RecordTest, ARewriteTakesTheOldChainFromTheReadersHeadBlock) {
  DWORD fp;
  const DWORD head = WriteRecord(file, Pattern(3000), fp);
  const std::vector<DWORD> chain = RecordChainBlocks(file, head);
  {
    IStreamFile reader(file, head);
    char start[600];
    // 600 bytes reach into the second data block, but its number is still listed in the head, so
    // the reader has not replaced that block.
    ASSERT_EQ(reader.Read(start, sizeof start), sizeof start);
    ASSERT_NE(reader.HeadBlock(), nullptr);
    EXPECT_EQ(RecordChainBlocks(file, head, reader.HeadBlock()), chain);
    OStreamFile w(file, head, reader.HeadBlock());
    // 100 bytes fit in the head, so the whole old chain is freed and the next Alloc returns its
    // first block.
    w.Write(start, 100);
    w.Close();
  }
  EXPECT_EQ(ReadRecord(file, head), Pattern(3000).substr(0, 100));
  EXPECT_EQ(file.Alloc(), chain.front());

  // 130 data blocks exceed the head's 126 numbers, so reading to the end must load an index block.
  const DWORD longHead = WriteRecord(file, Pattern(512 * 130), fp);
  IStreamFile reader(file, longHead);
  std::vector<char> all(512 * 130);
  ASSERT_EQ(reader.Read(all.data(), static_cast<unsigned>(all.size())), all.size());
  EXPECT_EQ(reader.HeadBlock(), nullptr);
}

// A kill at every write of a rewrite (each write also cut in half) leaves the old text or the
// new one, never blocks of one under the head of the other.
TEST(RecordRewrite, ACrashAtAnyStepLeavesTheOldOrTheNewText) {
  TempDir dir;
  const std::string path = dir.File("OUTBOX.DAT");
  const std::string before = Pattern(3000);
  const std::string after(2500, 'n');
  for (bool cut : {false, true}) {
    // Each round stops the rewrite one step later. The loop ends with the first round whose step
    // is never reached, where the rewrite ran through and only the new text is right.
    for (int step = 0;; ++step) {
      std::remove(path.c_str());
      DWORD head = 0;
      bool reached;
      // Declared outside the inner block so that the simulated crash still holds while the file is
      // closed and destroyed. It is lifted before the file is opened again.
      std::optional<CrashAtStep> crash;
      {
        BlkFile file(path);
        DWORD fp;
        head = WriteRecord(file, before, fp);
        // Armed only after the first record is written, so steps are counted from the rewrite.
        crash.emplace(step, cut);
        try {
          OStreamFile w(file, head);
          w.Write(after.data(), static_cast<unsigned>(after.size()));
          w.Close();
        } catch (const XError&) {
        }
        reached = crash->Reached();
        try {
          file.Close();
        } catch (const XError&) {
        }
      }
      crash.reset();
      BlkFile again(path);
      const std::string text = ReadRecord(again, head);
      EXPECT_TRUE(text == before || text == after) << "step " << step << " cut " << cut << ": " << text.size();
      if (!reached) {
        EXPECT_EQ(text, after);
        break;
      }
    }
  }
}

TEST_F(RecordTest, DamagedRecordsReadAsEmptyOrCut) {
  DWORD fp;
  DWORD head = WriteRecord(file, Pattern(2000), fp);
  BYTE block[512];
  ASSERT_TRUE(file.ReadBlock(head, block));
  // Block numbers start at byte 8, four bytes each. Reading stops at the bad third one and keeps
  // the two blocks before it, 1024 bytes.
  PutLE32(block + 8 + 4 * 2, 1);  // third data block number points at a map block
  file.WriteBlock(head, block);
  EXPECT_EQ(ReadRecord(file, head), Pattern(2000).substr(0, 1024));

  PutLE32(block, 0x7FFFFFFF);  // longer than the file
  file.WriteBlock(head, block);
  EXPECT_EQ(ReadRecord(file, head), "");
  EXPECT_EQ(ReadRecord(file, 0), "");
  FreeRecordChain(file, head);  // nothing to free for a length beyond the file
}

TEST_F(RecordTest, CopyRecordIntoAnotherFile) {
  DWORD fp;
  std::string bytes = Pattern(70000);
  DWORD head = WriteRecord(file, bytes, fp);
  BlkFile target(dir.File("COPY.DAT"));
  WriteRecord(target, "first", fp);
  IStreamFile reader(file, head);
  DWORD copiedFootprint = 0;
  DWORD copy = CopyRecord(reader, target, copiedFootprint);
  // "first" fits in its head at block 2, so the copy starts at 3. Its 70000 bytes take 137 data
  // blocks, a head and one index block.
  EXPECT_EQ(copy, 3u);
  EXPECT_EQ(copiedFootprint, (137u + 2) * 512);
  FlushRecordFile(target);
  EXPECT_EQ(ReadRecord(target, copy), bytes);
}

TEST_F(RecordTest, StreamsReadAndWriteARecord) {
  OStreamFile w(file);
  {
    OStreamStore out(w);
    for (int i = 0; i < 200; ++i) out << "line " << i << "\r\n";
    // The adapter buffers its output; it must reach the writer before w is closed.
    out.flush();
  }
  w.Close();
  IStreamFile r(file, w.GetHead());
  IStreamStore in(r);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) ++lines;
  EXPECT_EQ(lines, 200);
  EXPECT_TRUE(in.eof());
  // Reading to the end left the fail bit set, and seekg does nothing while it is.
  in.clear();
  in.seekg(0);
  std::getline(in, line);
  EXPECT_EQ(line, "line 0\r");
  // getline removed the LF but left the CR; the position counts both, 6 + 2 = 8.
  EXPECT_EQ(static_cast<long>(in.tellg()), 8);
}

TEST_F(RecordTest, StreamSeekRestartsWithTheSkip) {
  DWORD fp;
  DWORD head = WriteRecord(file, "skip:rest", fp);
  IStreamFile r(file, head, 5);
  IStreamStore in(r);
  std::string word;
  in >> word;
  EXPECT_EQ(word, "rest");
  in.clear();
  // Position 0 is the first byte after the skip, not the start of the record.
  in.seekg(0);
  in >> word;
  EXPECT_EQ(word, "rest");
}

TEST(RecordStreamErrors, FailedBlockWriteThrowsThroughTheStream) {
  // On Linux every write to this device fails for lack of space. 2000 bytes are too many for the
  // head buffer, so a block has to be written.
  BlkFile full("/dev/full");
  OStreamFile w(full);
  OStreamStore out(w);
  std::string big(2000, 'x');
  // Standard output operators catch what a stream buffer throws and only set badbit unless asked
  // to rethrow. The error has to get out to the caller here.
  EXPECT_ANY_THROW({
    out << big;
    out.flush();
  });
}
