// Replacing a whole database file safely: the new content is written to a temporary file in
// the home directory and swapped in on commit, optionally keeping the old file as a backup.
// At every moment of a commit either the old or the new file is complete under the live name
// or recoverable by FileTransBase::Recover.
#pragma once

#include <functional>
#include <string>

class FileTransBase {
 public:
  // Where the temporary file goes: the home directory, or, for a file kept elsewhere, the
  // full path given as the name (beside the file it replaces, so that the rename stays on its
  // file system).
  enum TempPlace { kInHome, kFullPath };
  explicit FileTransBase(const char* tempName, TempPlace place = kInHome);
  ~FileTransBase();
  FileTransBase(const FileTransBase&) = delete;
  FileTransBase& operator=(const FileTransBase&) = delete;

  const std::string& GetTempPath() const { return tempPath; }

  // The caller has written and closed the temporary file and closed the live file. Throws
  // message 4791 when a step fails; the live file then still holds its old content.
  // beforeRename runs once the temporary file is on the disk and before it goes live: the
  // place to wait for other files the new one names (its throw fails the commit).
  std::string Commit(const std::string& livePath, const char* backupName,
                     const std::function<void()>& beforeRename = nullptr);

  // Call before opening a live file that a transaction replaces: when the live file is
  // missing after a crash, restores the newer complete copy (the temporary file when the
  // commit had already made its backup, else the backup).
  static void Recover(const std::string& livePath, const char* tempName, const char* backupName);

 private:
  std::string tempPath;
  bool committed = false;
};

// T only names the kind of file replaced.
template <class T>
class FileTransaction : public FileTransBase {
 public:
  using FileTransBase::FileTransBase;
};
