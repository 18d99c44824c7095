/*
 * Reads and writes fixed-size records with positioned transfers, and can turn a group of changes
 * into one checksummed journal. While gathering is set, WriteRaw, WriteTrailer and Truncate only
 * queue Change entries; CommitChanges journals the queue and then makes the changes through Apply,
 * the same path that ReplayJournal takes on opening. changeCount links StartSync to Sync, telling
 * whether the background sync covered all changes. ThrowWriteError takes its reason from errno, so
 * failing steps must leave a meaningful value there.
 */
#include "foundation/file_array.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "foundation/background_sync.h"
#include "foundation/crc32.h"
#include "foundation/file_error_text.h"
#include "foundation/little_endian.h"
#include "foundation/resource_string.h"
#include "platform/win/write_fault_test_hook.h"
#include "foundation/xerror.h"

namespace {
constexpr DWORD kWriteErrorLocation = kLocRecordFileWrite;
constexpr int kDatabaseWriteError = 4791;

// A journal: this mark, the number of changes, each change (1 for a write or 2 for a cut, the
// offset in two 32-bit halves, the length of the bytes, the bytes), and the CRC-32 of all that.
constexpr char kJournalMark[4] = {'K', 'J', 'N', '1'};
constexpr BYTE kWrite = 1;
constexpr BYTE kCut = 2;

void PutLE64(std::string& out, std::uint64_t v) {
  BYTE bytes[8];
  PutLE32(bytes, static_cast<std::uint32_t>(v));
  PutLE32(bytes + 4, static_cast<std::uint32_t>(v >> 32));
  out.append(reinterpret_cast<const char*>(bytes), 8);
}

void PutLE32To(std::string& out, std::uint32_t v) {
  BYTE bytes[4];
  PutLE32(bytes, v);
  out.append(reinterpret_cast<const char*>(bytes), 4);
}

bool WriteAll(int fd, const char* bytes, std::size_t n) {
  // When the test hook allows fewer bytes than asked, that part is still written before EIO is
  // reported, like a write that breaks off halfway.
  const std::size_t allowed = AllowedWriteBytes(n);
  for (std::size_t done = 0; done < allowed;) {
    const ssize_t put = ::write(fd, bytes + done, allowed - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  if (allowed < n) errno = EIO;
  return allowed == n;
}

bool SyncFd(int fd) {
  if (!FileChangeAllowed()) {
    errno = EIO;
    return false;
  }
  return ::fsync(fd) == 0;
}

// "a.jnl" gives ".", "/a.jnl" gives "/" and "/data/a.jnl" gives "/data".
std::string DirectoryOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

// The record size must lie between 1 and kChunkBytes, so that a chunk holds at least one record:
// 100-byte records give 322 to a chunk.
FileArrayBase::FileArrayBase(int size, const std::string& fileName)
    : recordSize(size), chunkRecords(kChunkBytes / static_cast<unsigned>(size)) {
  Open(fileName);
}

FileArrayBase::~FileArrayBase() { Close(); }

bool FileArrayBase::Open(const std::string& fileName) {
  Close();
  name = fileName;
  // Database files hold the user's mail and news: readable by the owner only.
  fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  openError = fd < 0 ? errno : 0;
  if (fd >= 0) ReplayJournal();
  return fd >= 0;
}

void FileArrayBase::ReplayJournal() {
  const int in = ::open(JournalPath().c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return;
  std::string journal;
  char buffer[8192];
  for (ssize_t got; (got = ::read(in, buffer, sizeof buffer)) > 0;) journal.append(buffer, static_cast<std::size_t>(got));
  ::close(in);
  // A cut journal was never followed by a change: the file is as it was.
  std::vector<Change> found;
  const auto* bytes = reinterpret_cast<const BYTE*>(journal.data());
  // Twelve bytes are the mark, the count and the CRC of a journal without changes. The size test
  // stands first because the other two read at fixed places from both ends.
  bool whole = journal.size() >= 12 && std::memcmp(bytes, kJournalMark, 4) == 0 &&
               Crc32(bytes, journal.size() - 4) == GetLE32(bytes + journal.size() - 4);
  std::size_t at = 8;
  // In a journal shorter than four bytes this wraps round, but whole is false then and the loop
  // never starts.
  const std::size_t end = journal.size() - 4;
  for (std::uint32_t k = 0, n = whole ? GetLE32(bytes + 4) : 0; k < n && whole; ++k) {
    // 13 bytes head each change: one for the kind, eight for the offset, four for the length. A
    // single write of 5 bytes makes a journal of 30 bytes: at goes from 8 to 21 to 26, which is
    // end.
    whole = at + 13 <= end && (bytes[at] == kWrite || bytes[at] == kCut);
    if (!whole) break;
    Change change{GetLE32(bytes + at + 1) | (std::uint64_t{GetLE32(bytes + at + 5)} << 32), bytes[at] == kCut, {}};
    const std::uint32_t length = GetLE32(bytes + at + 9);
    at += 13;
    // Compared by subtraction, as at cannot exceed end here, while adding a huge length to at
    // could overflow where size_t is small.
    whole = length <= end - at;
    if (!whole) break;
    change.bytes.assign(journal, at, length);
    at += length;
    found.push_back(std::move(change));
  }
  try {
    // Nothing is applied until every change has been parsed. Offsets are absolute, so replaying a
    // journal whose changes were already made in part, or in full, ends in the same file.
    if (whole) {
      for (const Change& change : found) Apply(change.offset, change.truncate ? nullptr : &change.bytes);
      SyncFile();
    }
    if (FileChangeAllowed()) ::unlink(JournalPath().c_str());
  } catch (const XError&) {
    // The journal stays for the next opening; the first write reports the trouble.
  }
}

void FileArrayBase::Apply(std::uint64_t offset, const std::string* bytes) {
  if (!bytes) {
    // Counted before the attempt, as in WriteExact, so that even a failed change makes the next
    // Sync force the file again.
    ++changeCount;
    if (!FileChangeAllowed()) errno = EIO;
    else if (fd >= 0 && ::ftruncate(fd, static_cast<off_t>(offset)) == 0) return;
    ThrowWriteError();
  }
  if (fd < 0 || !WriteExact(offset, reinterpret_cast<const BYTE*>(bytes->data()), bytes->size())) ThrowWriteError();
}

void FileArrayBase::SyncFile() {
  if (fd < 0 || !SyncFd(fd)) ThrowWriteError();
}

void FileArrayBase::Sync() {
  if (fd < 0) return;
  if (startedSync) {
    // The started sync is waited for even when the file has changed since, because its failure
    // must still be reported.
    const int error = startedSync->Wait();
    startedSync.reset();
    if (error != 0) {
      errno = error;
      ThrowWriteError();
    }
    // If StartSync ran at count 7 and the count is still 7, that sync is enough; at 8 the file is
    // synced once more below.
    if (changeCount == changesAtStartedSync) {
      // The test hook sees the sync as one made here.
      if (!FileChangeAllowed()) {
        errno = EIO;
        ThrowWriteError();
      }
      return;
    }
  }
  SyncFile();
}

void FileArrayBase::StartSync() {
  if (fd < 0) return;
  // Taken before the worker starts, so that a change made while it runs counts as not covered.
  changesAtStartedSync = changeCount;
  startedSync = std::make_unique<BackgroundSync>(fd, std::move(startedSync));
}

void FileArrayBase::StartWriteBack() {
  // A length of 0 means up to the end of the file. The call only starts writing data pages and
  // does not replace an fsync.
  if (fd >= 0) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void FileArrayBase::BeginChanges() {
  changes.clear();
  gathering = true;
}

void FileArrayBase::DropChanges() {
  changes.clear();
  gathering = false;
}

void FileArrayBase::CommitChanges(bool durable) {
  // The queue is emptied and gathering ends first: if a later step throws, these changes are no
  // longer queued and new writes go straight to the file.
  gathering = false;
  std::vector<Change> made;
  made.swap(changes);
  if (made.empty()) return;
  std::string journal(kJournalMark, 4);
  PutLE32To(journal, static_cast<std::uint32_t>(made.size()));
  for (const Change& change : made) {
    journal.push_back(static_cast<char>(change.truncate ? kCut : kWrite));
    PutLE64(journal, change.offset);
    PutLE32To(journal, static_cast<std::uint32_t>(change.bytes.size()));
    journal += change.bytes;
  }
  // The CRC comes last and covers everything before it, which is how ReplayJournal recognises a
  // journal that was cut short.
  PutLE32To(journal, Crc32(journal.data(), journal.size()));
  const std::string path = JournalPath();
  const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool ok = out >= 0 && WriteAll(out, journal.data(), journal.size()) && (!durable || SyncFd(out));
  // Saved here because close may overwrite errno.
  const int error = errno;
  if (out >= 0) ::close(out);
  if (ok && durable) {
    // The journal's name must reach the disk before the file changes.
    const int dir = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = dir >= 0 && SyncFd(dir);
    if (dir >= 0) ::close(dir);
  }
  // No change has been made yet. The journal is removed because the next opening would otherwise
  // carry out changes that this call reports as failed.
  if (!ok) {
    ::unlink(path.c_str());
    errno = error ? error : EIO;
    ThrowWriteError();
  }
  // From here on a throw leaves the journal in place, and the next opening makes the whole group
  // of changes again.
  for (const Change& change : made) Apply(change.offset, change.truncate ? nullptr : &change.bytes);
  // The file must reach the disk before the journal is deleted; otherwise a power failure could
  // lose both the changes and their record.
  if (durable) SyncFile();
  if (!FileChangeAllowed()) {
    errno = EIO;
    ThrowWriteError();
  }
  ::unlink(path.c_str());
}

void FileArrayBase::Close() {
  // The started sync was given this descriptor, so it is released before the descriptor is closed.
  startedSync.reset();
  if (fd >= 0) ::close(fd);
  fd = -1;
}

DWORD FileArrayBase::GetFileLength() const {
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0) return 0;
  // The length is cut to 32 bits, so lengths and counts hold for files below 4 GiB.
  return static_cast<DWORD>(st.st_size);
}

// The division leaves out a trailer: 1050 bytes of 100-byte records count as 10. The length comes
// from the file itself, so gathered changes do not show until they are committed.
LONG FileArrayBase::GetCount() const { return static_cast<LONG>(GetFileLength() / static_cast<DWORD>(recordSize)); }

void FileArrayBase::Truncate(DWORD bytes) {
  if (gathering) {
    changes.push_back({bytes, true, {}});
    return;
  }
  Apply(bytes, nullptr);
}

void FileArrayBase::SetCount(LONG n) {
  // A count above the present one makes the file longer, and ftruncate fills the new part with
  // zero bytes.
  Truncate(static_cast<DWORD>(n) * static_cast<DWORD>(recordSize));
}

void FileArrayBase::Clear() { SetCount(0); }

// Sets the file position from which ReadBytes goes on; ReadRaw and WriteRaw do not move it. With
// 100-byte records, n = 10 and a length of 1050, the result is 50.
unsigned FileArrayBase::SeekTrailer(LONG n) {
  off_t at = static_cast<off_t>(n) * recordSize;
  if (fd < 0 || n < 0 || ::lseek(fd, at, SEEK_SET) != at) return 0;
  off_t length = static_cast<off_t>(GetFileLength());
  return length > at ? static_cast<unsigned>(std::min<off_t>(length - at, 0x7FFF)) : 0;
}

bool FileArrayBase::ReadExact(std::uint64_t offset, BYTE* bytes, std::size_t n) {
  while (n > 0) {
    ssize_t got = ::pread(fd, bytes, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    // The end of the file before n bytes is a failure too, but it leaves errno as it was.
    if (got <= 0) return false;
    bytes += got;
    offset += static_cast<std::uint64_t>(got);
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

bool FileArrayBase::WriteExact(std::uint64_t offset, const BYTE* bytes, std::size_t n) {
  ++changeCount;
  const std::size_t allowed = AllowedWriteBytes(n);
  const bool cut = allowed < n;
  n = allowed;
  while (n > 0) {
    ssize_t put = ::pwrite(fd, bytes, n, static_cast<off_t>(offset));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A write of zero bytes sets no errno, so one is supplied for the error message.
      if (put == 0) errno = ENOSPC;
      return false;
    }
    bytes += put;
    offset += static_cast<std::uint64_t>(put);
    n -= static_cast<std::size_t>(put);
  }
  if (cut) errno = EIO;
  return !cut;
}

unsigned FileArrayBase::ReadBytes(void* buffer, unsigned n) {
  if (fd < 0) return 0;
  ssize_t got;
  do got = ::read(fd, buffer, n);
  while (got < 0 && errno == EINTR);
  return got > 0 ? static_cast<unsigned>(got) : 0;
}

void FileArrayBase::WriteTrailer(LONG i, const void* buffer, unsigned n) {
  if (gathering) {
    const std::uint64_t at = Offset(i);
    changes.push_back({at, false, std::string(static_cast<const char*>(buffer), n)});
    // The cut is queued after the write and is made in that order. For i = 10, 100-byte records
    // and n = 30, bytes 1000 to 1029 are written and the file is cut at 1030.
    changes.push_back({at + n, true, {}});
    return;
  }
  bool ok = i >= 0 && fd >= 0 && WriteExact(Offset(i), static_cast<const BYTE*>(buffer), n);
  if (!ok) ThrowWriteError();
  Truncate(static_cast<DWORD>(i) * static_cast<DWORD>(recordSize) + n);
}

// Each transfer says where it goes: no system call moves the file position first.
bool FileArrayBase::ReadRaw(LONG i, BYTE* bytes, LONG n) {
  return fd >= 0 && i >= 0 && ReadExact(Offset(i), bytes, static_cast<std::size_t>(n) * recordSize);
}

void FileArrayBase::WriteRaw(LONG i, const BYTE* bytes, LONG n) {
  if (gathering) {
    const std::size_t length = static_cast<std::size_t>(n) * static_cast<std::size_t>(recordSize);
    // The bytes are copied, so the caller may reuse its buffer before the commit; InsertRaw does
    // so with each chunk.
    changes.push_back({Offset(i), false,
                       std::string(reinterpret_cast<const char*>(bytes), length)});
    return;
  }
  if (fd < 0 || i < 0 || !WriteExact(Offset(i), bytes, static_cast<std::size_t>(n) * recordSize)) ThrowWriteError();
}

// Works from the end backwards, so that no record is overwritten before it is read. With 322
// records to a chunk, 1000 records and i = 100, it moves records 678 to 999, then 356 to 677, then
// 100 to 355. With i at the count nothing moves and the record is appended.
void FileArrayBase::InsertRaw(LONG i, const BYTE* record) {
  std::vector<BYTE> chunk(static_cast<std::size_t>(chunkRecords) * recordSize);
  LONG end = GetCount();
  while (i < end) {
    LONG k = std::min<LONG>(static_cast<LONG>(chunkRecords), end - i);
    end -= k;
    // A record that cannot be read must not be replaced by stale buffer bytes.
    errno = 0;
    if (!ReadRaw(end, chunk.data(), k)) {
      // Meeting the end of the file sets no errno, so EIO stands in for it.
      if (errno == 0) errno = EIO;
      ThrowWriteError();
    }
    WriteRaw(end + 1, chunk.data(), k);
  }
  WriteRaw(i, record, 1);
}

void FileArrayBase::ThrowWriteError(int error) {
  errno = error;
  ThrowWriteError();
}

// Goes straight to the file even while changes are gathered, and returns the error instead of
// throwing it.
int FileArrayBase::WriteAtOffset(std::uint64_t offset, const BYTE* bytes, std::size_t n) {
  if (fd < 0) return openError;
  return WriteExact(offset, bytes, n) ? 0 : errno;
}

void FileArrayBase::ThrowWriteError() {
  // Without an open file, errno may long have changed since the failed opening, so the saved value
  // is used.
  int error = fd < 0 ? openError : errno;
  throw XError(kWriteErrorLocation, -1,
               FormatResourceString(kDatabaseWriteError, name.c_str(), FileErrorText(error).c_str()));
}
