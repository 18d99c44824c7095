// A database file of fixed-size records, read and written by record index at their offsets. Records are encoded field by field (RecordCodec), never copied as structs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/windows.h"

// How a record type travels to and from its bytes in a file. A record type provides
// kRecordSize, Load (bytes) and Store (bytes); specialise this for types that cannot.
template <class T>
struct RecordCodec {
  static constexpr int kSize = T::kRecordSize;
  static void Load(const BYTE* bytes, T& record) { record.Load(bytes); }
  static void Store(const T& record, BYTE* bytes) { record.Store(bytes); }
};

template <>
struct RecordCodec<char> {
  static constexpr int kSize = 1;
  static void Load(const BYTE* bytes, char& record) { record = static_cast<char>(bytes[0]); }
  static void Store(const char& record, BYTE* bytes) { bytes[0] = static_cast<BYTE>(record); }
};

class BackgroundSync;

class FileArrayBase {
 public:
  static constexpr unsigned kChunkBytes = 0x7E00;

  FileArrayBase(int recordSize, const std::string& name);
  virtual ~FileArrayBase();
  FileArrayBase(const FileArrayBase&) = delete;
  FileArrayBase& operator=(const FileArrayBase&) = delete;

  // Opens (creating when missing) for reading and writing. A failure is not thrown: the
  // first write reports the saved error.
  bool Open(const std::string& name);
  void Close();
  bool IsOpen() const { return fd >= 0; }
  const std::string& GetName() const { return name; }
  int GetRecordSize() const { return recordSize; }
  unsigned GetChunkRecords() const { return chunkRecords; }

  LONG GetCount() const;
  void SetCount(LONG n);
  void Clear();
  DWORD GetFileLength() const;
  void Truncate(DWORD bytes);

  // Bytes after the last whole record n (at most 0x7FFF); 0 when the seek fails.
  unsigned SeekTrailer(LONG n);
  unsigned ReadBytes(void* buffer, unsigned n);
  // Writes the bytes after record i and cuts the file behind them.
  void WriteTrailer(LONG i, const void* buffer, unsigned n);

  // Between BeginChanges and CommitChanges, writes and truncations are gathered instead of
  // made. The commit writes them to a journal beside the file ("<name>.jnl"), makes them,
  // then deletes the journal; opening the file replays a whole journal left by a crash and
  // drops a cut one. So the changes happen all or not at all when the program is killed, and
  // with durable (the journal and then the file synced before the next step) also when the
  // power fails. Reads in between see the file as it was.
  void BeginChanges();
  void CommitChanges(bool durable);
  // Forgets gathered changes that were not committed.
  void DropChanges();
  // Forces what was written to the disk (nothing to do for a file never opened); throws
  // message 4791 when that fails.
  void Sync();
  // Starts writing what was written to the disk, without waiting: a later Sync then has less
  // to wait for. Failures are left to that Sync.
  void StartWriteBack();
  // Starts forcing what was written so far to the disk on a worker thread and returns at once;
  // the next Sync waits for it, reports its failure, and syncs again only when the file
  // changed meanwhile. Reads and writes may go on in between.
  void StartSync();

  // Raw record transfers: reads report failure by result, writes throw message 4791.
  bool ReadRaw(LONG i, BYTE* bytes, LONG n);
  void WriteRaw(LONG i, const BYTE* bytes, LONG n);

  // Moves records i and later up by one, then writes the new record's bytes at i.
  void InsertRaw(LONG i, const BYTE* record);

  [[noreturn]] void ThrowWriteError();
  [[noreturn]] void ThrowWriteError(int error);
  // For another thread while this one keeps the file open and writes none of those bytes: the
  // bytes at the offset; 0, or the errno of a failure.
  int WriteAtOffset(std::uint64_t offset, const BYTE* bytes, std::size_t n);

 private:
  std::uint64_t Offset(LONG i) const { return static_cast<std::uint64_t>(i) * static_cast<std::uint64_t>(recordSize); }
  bool ReadExact(std::uint64_t offset, BYTE* bytes, std::size_t n);
  bool WriteExact(std::uint64_t offset, const BYTE* bytes, std::size_t n);
  std::string JournalPath() const { return name + ".jnl"; }
  void ReplayJournal();
  // Makes a change now; with no bytes it cuts the file at offset.
  void Apply(std::uint64_t offset, const std::string* bytes);
  void SyncFile();

  struct Change {
    std::uint64_t offset;
    bool truncate;
    std::string bytes;
  };
  bool gathering = false;
  std::vector<Change> changes;

  int fd = -1;
  // Writes and cuts made, so that a Sync knows whether a started sync covered them all.
  std::uint64_t changeCount = 0;
  std::uint64_t changesAtStartedSync = 0;
  std::unique_ptr<BackgroundSync> startedSync;
  int recordSize;
  unsigned chunkRecords;
  std::string name;
  int openError = 0;
};

template <class T, class Key = LONG>
class FileArray : public FileArrayBase {
 public:
  using Codec = RecordCodec<T>;
  explicit FileArray(const std::string& fileName) : FileArrayBase(Codec::kSize, fileName) {}

  // -1, 0 or 1: the record lies below, at or above the key.
  virtual int Compare(const T& record, const Key& key) const = 0;

  bool Read(LONG i, T& record) {
    BYTE bytes[Codec::kSize];
    if (!ReadRaw(i, bytes, 1)) return false;
    Codec::Load(bytes, record);
    return true;
  }

  void Write(LONG i, const T& record) {
    BYTE bytes[Codec::kSize];
    Codec::Store(record, bytes);
    WriteRaw(i, bytes, 1);
  }

  bool ReadN(LONG i, T* records, LONG n) { return ReadRange(i, records, i + n); }
  void WriteN(LONG i, const T* records, LONG n) { WriteRecords(i, records, n, false); }
  void WriteAndTruncate(LONG i, const T* records, LONG n) { WriteRecords(i, records, n, true); }
  bool ReadAll(LONG i, T* records) { return ReadRange(i, records, GetCount()); }

  // Records i to end - 1, moved a chunk at a time.
  bool ReadRange(LONG i, T* records, LONG end) {
    std::vector<BYTE> chunk(static_cast<std::size_t>(GetChunkRecords()) * Codec::kSize);
    while (i < end) {
      LONG k = std::min<LONG>(static_cast<LONG>(GetChunkRecords()), end - i);
      if (!ReadRaw(i, chunk.data(), k)) return false;
      for (LONG r = 0; r < k; ++r) Codec::Load(chunk.data() + r * Codec::kSize, *records++);
      i += k;
    }
    return true;
  }

  void Insert(LONG i, const T& record) {
    BYTE bytes[Codec::kSize];
    Codec::Store(record, bytes);
    InsertRaw(i, bytes);
  }

  // Binary search; when not found, position is where the key would be inserted.
  bool Find(const Key& key, LONG& position) {
    LONG lo = 0, n = GetCount(), mid = 0;
    int c = 1;
    T record{};
    while (n > 0) {
      LONG half = n / 2;
      mid = lo + half;
      c = Read(mid, record) ? Compare(record, key) : 1;
      if (c == 0) break;
      if (c < 0) {
        lo = mid + 1;
        n = n - half - 1;
      } else {
        n = half;
      }
    }
    position = c < 0 ? mid + 1 : mid;
    return c == 0;
  }

 private:
  void WriteRecords(LONG i, const T* records, LONG n, bool truncate) {
    const LONG end = i + n;
    std::vector<BYTE> chunk(static_cast<std::size_t>(GetChunkRecords()) * Codec::kSize);
    while (i < end) {
      LONG k = std::min<LONG>(static_cast<LONG>(GetChunkRecords()), end - i);
      for (LONG r = 0; r < k; ++r) Codec::Store(*records++, chunk.data() + r * Codec::kSize);
      WriteRaw(i, chunk.data(), k);
      i += k;
    }
    if (truncate) Truncate(static_cast<DWORD>(end) * Codec::kSize);
  }
};
