/*
 * Exercises an array of fixed-size records kept in a file, with loose bytes allowed after the last
 * record. KeyRec turns a record into bytes and back, and KeyFile adds the ordering that Find
 * searches by. Several tests look at the raw file beside the array's own answers, so the layout on
 * disk is checked too. Grouped changes go through BeginChanges and CommitChanges, and opening the
 * file again after a simulated crash must show one whole state. Failures to open, write or sync
 * are provoked with paths and devices that refuse them.
 */
#include "foundation/file_array.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "foundation/little_endian.h"
#include "foundation/xerror.h"
#include "tests/support/crash_at_step.h"
#include "tests/support/temp_dir.h"

namespace {

// Only the first 8 of the 16 bytes carry data. kRecordSize must cover what Store writes, since
// record n starts at byte n times that size.
struct KeyRec {
  static constexpr int kRecordSize = 16;
  LONG key = 0;
  DWORD value = 0;
  void Load(const BYTE* b) {
    key = GetLE32Signed(b);
    value = GetLE32(b + 4);
  }
  void Store(BYTE* b) const {
    PutLE32(b, static_cast<DWORD>(key));
    PutLE32(b + 4, value);
    // Fills the unused half, so that Store sets the full 16 bytes and nothing left in the buffer
    // reaches the file. Load ignores this part.
    std::fill(b + 8, b + 16, BYTE{0xAB});
  }
};

class KeyFile : public FileArray<KeyRec> {
 public:
  using FileArray::FileArray;
  // Compares instead of subtracting, because the difference of two distant keys could overflow.
  // Find relies on this order, so the records must be kept with ascending keys.
  int Compare(const KeyRec& r, const LONG& key) const override { return r.key < key ? -1 : r.key > key ? 1 : 0; }
};

class FileArrayTest : public testing::Test {
 protected:
  TempDir dir;
  std::string path = dir.File("records.idx");
};

}  // namespace

TEST_F(FileArrayTest, RecordsAreLittleEndianAtIndexTimesSize) {
  KeyFile file(path);
  file.Write(0, KeyRec{0x01020304, 7});
  file.Write(1, KeyRec{-2, 0xA0B0C0D0});
  file.Close();
  std::string bytes = ReadWholeFile(path);
  ASSERT_EQ(bytes.size(), 32u);
  // The length is given because the text contains zero bytes, which would end the string early.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x04\x03\x02\x01\x07\0\0\0", 8));
  EXPECT_EQ(bytes.substr(16, 8), std::string("\xFE\xFF\xFF\xFF\xD0\xC0\xB0\xA0", 8));
}

TEST_F(FileArrayTest, CountIgnoresPartialTrailer) {
  WriteWholeFile(path, std::string(100, 'x'));
  KeyFile file(path);
  // 100 bytes hold 6 records of 16, which take 96 bytes, and the 4 left over do not count as a
  // record. SeekTrailer reports those 4, and a read of 8 bytes returns just them.
  EXPECT_EQ(file.GetCount(), 6);
  EXPECT_EQ(file.SeekTrailer(6), 4u);
  char trailer[8] = {};
  EXPECT_EQ(file.ReadBytes(trailer, sizeof trailer), 4u);
  // The trailer goes right after record 1 and cuts off what followed: 2 times 16 plus 3 bytes make
  // 35.
  file.WriteTrailer(2, "end", 3);
  EXPECT_EQ(file.GetFileLength(), 35u);
  KeyRec r;
  EXPECT_FALSE(file.Read(2, r));  // only 3 bytes of record 2 are left
  EXPECT_TRUE(file.Read(1, r));
}

// A kill at each write, truncation, sync and deletion of a change made together (each write
// also cut in half) leaves the file as it was or, once it is opened again, as it was to be.
TEST_F(FileArrayTest, ChangesMadeTogetherSurviveACrashAtAnyStepWholeOrNotAtAll) {
  const std::string longer(300, 'L');
  const std::string shorter = "short";
  // Both directions are tried because the file shrinks in one and grows in the other.
  for (const auto& [before, after] : {std::pair{longer, shorter}, std::pair{shorter, longer}}) {
    const std::string old = std::string(16, '\0') + before;
    for (const auto& [cut, durable] : {std::pair{false, true}, std::pair{true, true}, std::pair{false, false}}) {
      // Crashes one step later on each pass and stops once a commit finishes without reaching the
      // chosen step. The file is removed first so that every pass starts from the same state.
      for (int step = 0;; ++step) {
        std::filesystem::remove(path);
        KeyFile file(path);
        file.Write(0, KeyRec{1, 1});
        file.WriteTrailer(1, before.data(), static_cast<unsigned>(before.size()));
        const std::string was = ReadWholeFile(path);
        bool reached;
        {
          // Lives in its own block, so the simulated crash is over before the file is opened again
          // and recovery can write freely.
          CrashAtStep crash(step, cut);
          file.BeginChanges();
          file.Write(0, KeyRec{2, 2});
          file.WriteTrailer(1, after.data(), static_cast<unsigned>(after.size()));
          EXPECT_EQ(ReadWholeFile(path), was) << "nothing is written before the commit";
          try {
            file.CommitChanges(durable);
          } catch (const XError&) {
          }
          reached = crash.Reached();
        }
        // Opening is what finishes or drops the interrupted change, and it must also remove the
        // ".jnl" file beside the records.
        KeyFile again(path);
        KeyRec first;
        ASSERT_TRUE(again.Read(0, first));
        // SeekTrailer gives the length for the buffer and also places the file at the trailer for
        // the read that follows.
        std::string trailer(again.SeekTrailer(1), '\0');
        trailer.resize(again.ReadBytes(trailer.data(), static_cast<unsigned>(trailer.size())));
        // Record and trailer are judged together: a new key with the old trailer would match
        // neither state and fail.
        const bool asBefore = first.key == 1 && trailer == before;
        const bool asAfter = first.key == 2 && trailer == after;
        EXPECT_TRUE(asBefore || asAfter) << "step " << step << " cut " << cut << ": " << first.key << " " << trailer;
        EXPECT_FALSE(std::filesystem::exists(path + ".jnl")) << step;
        if (!reached) {
          EXPECT_TRUE(asAfter);
          // Sets a lower bound on the steps passed, so the loop cannot succeed by simulating
          // hardly any crash. A durable commit has more of them.
          EXPECT_GE(step, durable ? 6 : 3);
          break;
        }
      }
    }
  }
}

TEST_F(FileArrayTest, ChunkSizes) {
  // The chunk is fixed in bytes, not in records: 2016 times 16 and 63 times 512 both make 32256.
  EXPECT_EQ(KeyFile(path).GetChunkRecords(), 2016u);
  EXPECT_EQ(FileArrayBase(512, dir.File("b")).GetChunkRecords(), 63u);
}

TEST_F(FileArrayTest, FindReportsMatchOrInsertionPoint) {
  KeyFile file(path);
  LONG at = -1;
  EXPECT_FALSE(file.Find(10, at));
  EXPECT_EQ(at, 0);
  const KeyRec recs[] = {{10, 1}, {20, 2}, {30, 3}};
  file.WriteN(0, recs, 3);
  struct {
    LONG key;
    bool found;
    LONG position;
  } cases[] = {{5, false, 0}, {10, true, 0}, {20, true, 1}, {25, false, 2}, {30, true, 2}, {35, false, 3}};
  // On a miss the position is where the key would have to be inserted: 25 goes before 30 at index
  // 2, and 35 goes to 3, the end of the array.
  for (auto& c : cases) {
    EXPECT_EQ(file.Find(c.key, at), c.found) << c.key;
    EXPECT_EQ(at, c.position) << c.key;
  }
}

TEST_F(FileArrayTest, InsertMovesRecordsAcrossChunks) {
  KeyFile file(path);
  const LONG n = 5000;  // more than two chunks of 2016 records
  std::vector<KeyRec> recs(n);
  // The keys are even, so key 1 fits between the first two. Inserting it at index 1 moves 4999
  // records up by one, across chunk borders, where a wrong order of copying would overwrite
  // records not yet moved.
  for (LONG i = 0; i < n; ++i) recs[i] = {i * 2, static_cast<DWORD>(i)};
  file.WriteN(0, recs.data(), n);
  file.Insert(1, KeyRec{1, 999});
  file.Insert(file.GetCount(), KeyRec{100000, 1000});  // at the end: appends
  ASSERT_EQ(file.GetCount(), n + 2);
  std::vector<KeyRec> back(n + 2);
  ASSERT_TRUE(file.ReadAll(0, back.data()));
  EXPECT_EQ(back[0].key, 0);
  EXPECT_EQ(back[1].key, 1);
  EXPECT_EQ(back[1].value, 999u);
  for (LONG i = 1; i < n; ++i) ASSERT_EQ(back[i + 1].key, i * 2);
  EXPECT_EQ(back[n + 1].key, 100000);
}

TEST_F(FileArrayTest, ReadsReportFailureByResult) {
  KeyFile file(path);
  file.Write(0, KeyRec{1, 1});
  KeyRec r;
  EXPECT_FALSE(file.Read(1, r));
  EXPECT_FALSE(file.Read(-1, r));
  KeyRec two[2];
  // One record exists and two are asked for, so the whole read counts as failed. The read after it
  // shows that the array stays usable.
  EXPECT_FALSE(file.ReadN(0, two, 2));
  EXPECT_TRUE(file.Read(0, r));
  EXPECT_EQ(r.key, 1);
}

TEST_F(FileArrayTest, SetCountAndWriteAndTruncate) {
  KeyFile file(path);
  file.SetCount(4);
  EXPECT_EQ(file.GetFileLength(), 64u);
  const KeyRec one[] = {{5, 5}};
  // Record 1 becomes the last one: records 2 and 3 are cut off, and the count drops from 4 to 2.
  file.WriteAndTruncate(1, one, 1);
  EXPECT_EQ(file.GetCount(), 2);
  file.Clear();
  EXPECT_EQ(file.GetCount(), 0);
}

TEST(FileArrayErrors, WriteToFullDeviceThrows4791) {
  // On Linux this device opens normally but refuses data with a disk full error, so the failure
  // comes from the write and not from opening.
  KeyFile file("/dev/full");
  try {
    file.Write(0, KeyRec{1, 1});
    FAIL() << "no error";
  } catch (const XError& e) {
    EXPECT_EQ(e.Location(), kLocRecordFileWrite);
    EXPECT_NE(std::string(e.what()).find("/dev/full"), std::string::npos) << e.what();
  }
}

// The device cannot be synced: the worker's failure must reach the caller of the next Sync,
// also when a second sync was started behind the first.
TEST(FileArrayErrors, ASyncStartedOnTheWorkerReportsItsFailureAtTheNextSync) {
  for (const int started : {1, 2}) {
    KeyFile file("/dev/full");
    for (int i = 0; i < started; ++i) file.StartSync();
    EXPECT_THROW(file.Sync(), XError) << started;
  }
}

TEST(FileArrayErrors, OpenFailureIsReportedByTheFirstWrite) {
  TempDir dir;
  WriteWholeFile(dir.File("plain"), "x");
  KeyFile file(dir.File("plain/sub.idx"));  // a path through a regular file
  // The constructor does not throw, and the count of an array that could not be opened is 0.
  // Callers who need to know early must ask IsOpen.
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.GetCount(), 0);
  EXPECT_THROW(file.Write(0, KeyRec{}), XError);
}
