// Replacing the group database's two files. The names file is committed first and the index
// second; both temporary files are complete on disk before the first commit. So after a crash
// an index temporary file without a names temporary file beside it is a complete new index
// whose names are already live, and its commit is finished (unless damage left it naming other
// names: then it is set aside); any other temporary file is an unfinished rewrite and goes, the
// index's first, so that it never stays alone.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "foundation/damaged_file.h"
#include "foundation/file_transaction.h"
#include "foundation/ini_paths.h"
#include "foundation/resource_string.h"
#include "foundation/xerror.h"
#include "platform/win/write_fault_test_hook.h"
#include "store/database_write_error.h"
#include "store/group_file.h"

namespace {

constexpr char kNames[] = "GROUPS.DAT";
constexpr char kIndex[] = "GROUPS.IDX";
constexpr char kNamesTemp[] = "GRPDAT.TMP";
constexpr char kIndexTemp[] = "GRPIDX.TMP";
constexpr char kNamesBackup[] = "GRPDAT.BAK";
constexpr char kIndexBackup[] = "GRPIDX.BAK";
constexpr int kReadError = 4778;
constexpr std::uint32_t kReadErrorLocation = MakeLocation(16, 10, 2160);
constexpr std::uint32_t kNamesWriteLocation = MakeLocation(16, 10, 2173);
constexpr std::uint32_t kIndexWriteLocation = MakeLocation(16, 10, 2181);

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The whole content, forced to the disk before anything is committed.
void WriteWhole(const std::string& path, const void* bytes, std::size_t n, std::uint32_t location) {
  if (!FileChangeAllowed()) ThrowDatabaseWriteError(location, path, EIO);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) ThrowDatabaseWriteError(location, path, errno);
  const char* at = static_cast<const char*>(bytes);
  const std::size_t allowed = AllowedWriteBytes(n);
  for (std::size_t left = allowed; left > 0;) {
    const ssize_t written = ::write(fd, at, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int error = written < 0 ? errno : ENOSPC;
      ::close(fd);
      ThrowDatabaseWriteError(location, path, error);
    }
    at += written;
    left -= static_cast<std::size_t>(written);
  }
  if (allowed < n || !FileChangeAllowed()) {
    ::close(fd);
    ThrowDatabaseWriteError(location, path, EIO);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) ThrowDatabaseWriteError(location, path, errno);
}

// Whether the index file's records name, in their order, every name of the names file and
// nothing else, as the two files of one rewrite do.
bool IndexTilesNames(const std::string& indexPath, const std::string& namesPath) {
  struct stat names {};
  if (::stat(namesPath.c_str(), &names) != 0) return false;
  std::ifstream in(indexPath, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in || bytes.size() % GroupRec::kRecordSize != 0) return false;
  std::uint64_t next = 0;
  for (std::size_t at = 0; at < bytes.size(); at += GroupRec::kRecordSize) {
    GroupRec record;
    record.Load(reinterpret_cast<const std::uint8_t*>(bytes.data() + at));
    if (record.NameOffset() != next || record.NameLength() == 0) return false;
    next += record.NameLength() + 2;
  }
  return next == static_cast<std::uint64_t>(names.st_size);
}

// The commit of an index whose names were committed when the program stopped.
void FinishIndexCommit() {
  const std::string live = HomePath(kIndex);
  const std::string backup = HomePath(kIndexBackup);
  if (Exists(live)) {
    ::unlink(backup.c_str());
    if (::link(live.c_str(), backup.c_str()) != 0) ::rename(live.c_str(), backup.c_str());
  }
  ::rename(HomePath(kIndexTemp).c_str(), live.c_str());
}

// Reopens both files whatever way the replacement ends.
struct Reopen {
  GroupNameFile& names;
  GroupIndexFile& index;
  ~Reopen() {
    names.Open(HomePath(kNames));
    index.Open(HomePath(kIndex));
  }
};

}  // namespace

void GroupFile::ThrowReadError() {
  throw XError(kReadErrorLocation, -1, ResourceString(kReadError));
}

void GroupFile::RecoverFiles() {
  FileTransBase::Recover(HomePath(kNames), kNamesTemp, kNamesBackup);
  if (Exists(HomePath(kIndexTemp)) && !Exists(HomePath(kNamesTemp))) {
    if (IndexTilesNames(HomePath(kIndexTemp), HomePath(kNames))) {
      FinishIndexCommit();
    } else {
      // Not the index of the names now live: damaged. The names that go with the live index
      // are the backup the names commit made, when they fit it.
      SetAsideDamagedFile(HomePath(kIndexTemp));
      if (!IndexTilesNames(HomePath(kIndex), HomePath(kNames)) && IndexTilesNames(HomePath(kIndex), HomePath(kNamesBackup)))
        ::rename(HomePath(kNamesBackup).c_str(), HomePath(kNames).c_str());
    }
  } else {
    ::unlink(HomePath(kIndexTemp).c_str());
    ::unlink(HomePath(kNamesTemp).c_str());
  }
  FileTransBase::Recover(HomePath(kIndex), kIndexTemp, kIndexBackup);
}

void GroupFile::ReplaceFiles(const std::string& nameBytes, const std::vector<GroupRec>& records) {
  ::unlink(HomePath(kIndexTemp).c_str());
  FileTransaction<GroupNameFile> namesTrans(kNamesTemp);
  // Declared second so that it ends first: an uncommitted index temporary file never outlives
  // the names temporary file.
  FileTransaction<GroupIndexFile> indexTrans(kIndexTemp);

  WriteWhole(namesTrans.GetTempPath(), nameBytes.data(), nameBytes.size(), kNamesWriteLocation);
  std::vector<std::uint8_t> indexBytes(records.size() * GroupRec::kRecordSize);
  for (std::size_t i = 0; i < records.size(); ++i) records[i].Store(&indexBytes[i * GroupRec::kRecordSize]);
  WriteWhole(indexTrans.GetTempPath(), indexBytes.data(), indexBytes.size(), kIndexWriteLocation);

  try {
    Reopen reopen{names, index};
    names.Close();
    index.Close();
    namesTrans.Commit(HomePath(kNames), kNamesBackup);
    try {
      indexTrans.Commit(HomePath(kIndex), kIndexBackup);
    } catch (const XError&) {
      // The old names belong with the old index that is still live.
      ::rename(HomePath(kNamesBackup).c_str(), HomePath(kNames).c_str());
      throw;
    }
  } catch (...) {
    RefreshAfterRewrite();
    throw;
  }
  RefreshAfterRewrite();
}
