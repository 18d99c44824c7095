#include "foundation/file_array.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/file_error_text.h"
#include "foundation/resource_string.h"
#include "foundation/xerror.h"

namespace {
constexpr DWORD kWriteErrorLocation = kLocRecordFileWrite;
constexpr int kDatabaseWriteError = 4791;
}  // namespace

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
  currentIndex = 0;
  return fd >= 0;
}

void FileArrayBase::Close() {
  if (fd >= 0) ::close(fd);
  fd = -1;
  currentIndex = kInvalidIndex;
}

DWORD FileArrayBase::GetFileLength() const {
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0) return 0;
  return static_cast<DWORD>(st.st_size);
}

LONG FileArrayBase::GetCount() const { return static_cast<LONG>(GetFileLength() / static_cast<DWORD>(recordSize)); }

void FileArrayBase::Truncate(DWORD bytes) {
  if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(bytes)) != 0) ThrowWriteError();
}

void FileArrayBase::SetCount(LONG n) {
  currentIndex = kInvalidIndex;
  Truncate(static_cast<DWORD>(n) * static_cast<DWORD>(recordSize));
}

void FileArrayBase::Clear() { SetCount(0); }

bool FileArrayBase::Seek(LONG i) {
  if (i == currentIndex) return true;
  off_t want = static_cast<off_t>(i) * recordSize;
  bool landed = fd >= 0 && i >= 0 && ::lseek(fd, want, SEEK_SET) == want;
  currentIndex = landed ? i : kInvalidIndex;
  return landed;
}

unsigned FileArrayBase::SeekTrailer(LONG n) {
  currentIndex = kInvalidIndex;
  off_t at = static_cast<off_t>(n) * recordSize;
  if (fd < 0 || n < 0 || ::lseek(fd, at, SEEK_SET) != at) return 0;
  off_t length = static_cast<off_t>(GetFileLength());
  return length > at ? static_cast<unsigned>(std::min<off_t>(length - at, 0x7FFF)) : 0;
}

bool FileArrayBase::ReadExact(BYTE* bytes, std::size_t n) {
  while (n > 0) {
    ssize_t got = ::read(fd, bytes, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

bool FileArrayBase::WriteExact(const BYTE* bytes, std::size_t n) {
  while (n > 0) {
    ssize_t put = ::write(fd, bytes, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = ENOSPC;
      return false;
    }
    bytes += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

unsigned FileArrayBase::ReadBytes(void* buffer, unsigned n) {
  if (fd < 0) return 0;
  ssize_t got;
  do got = ::read(fd, buffer, n);
  while (got < 0 && errno == EINTR);
  return got > 0 ? static_cast<unsigned>(got) : 0;
}

void FileArrayBase::WriteTrailer(LONG i, const void* buffer, unsigned n) {
  bool ok = Seek(i) && WriteExact(static_cast<const BYTE*>(buffer), n);
  currentIndex = kInvalidIndex;
  if (!ok) ThrowWriteError();
  Truncate(static_cast<DWORD>(i) * static_cast<DWORD>(recordSize) + n);
}

bool FileArrayBase::ReadRaw(LONG i, BYTE* bytes, LONG n) {
  if (Seek(i) && ReadExact(bytes, static_cast<std::size_t>(n) * recordSize)) {
    currentIndex = i + n;
    return true;
  }
  currentIndex = kInvalidIndex;
  return false;
}

void FileArrayBase::WriteRaw(LONG i, const BYTE* bytes, LONG n) {
  if (!Seek(i) || !WriteExact(bytes, static_cast<std::size_t>(n) * recordSize)) ThrowWriteError();
  currentIndex = i + n;
}

void FileArrayBase::InsertRaw(LONG i, const BYTE* record) {
  std::vector<BYTE> chunk(static_cast<std::size_t>(chunkRecords) * recordSize);
  LONG end = GetCount();
  while (i < end) {
    LONG k = std::min<LONG>(static_cast<LONG>(chunkRecords), end - i);
    end -= k;
    // A record that cannot be read must not be replaced by stale buffer bytes.
    errno = 0;
    if (!ReadRaw(end, chunk.data(), k)) {
      if (errno == 0) errno = EIO;
      ThrowWriteError();
    }
    WriteRaw(end + 1, chunk.data(), k);
  }
  WriteRaw(i, record, 1);
}

void FileArrayBase::ThrowWriteError() {
  currentIndex = kInvalidIndex;
  int error = fd < 0 ? openError : errno;
  throw XError(kWriteErrorLocation, -1,
               FormatResourceString(kDatabaseWriteError, name.c_str(), FileErrorText(error).c_str()));
}
