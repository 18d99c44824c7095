// The file that Save Messages As writes. Replacing writes a temporary file beside the target
// and renames it over the target only when everything was written, so a failed save keeps the
// old file; appending writes at the end and, when a write fails, cuts the file back to its old
// length where the system allows.
#pragma once

#include <string>

class MessageSaveFile {
 public:
  MessageSaveFile() = default;
  MessageSaveFile(const MessageSaveFile&) = delete;
  MessageSaveFile& operator=(const MessageSaveFile&) = delete;
  // Abandons an unfinished save as a failed one.
  ~MessageSaveFile();

  // Each answers false with the system's error text in error.
  bool Open(const std::string& path, bool append, std::string& error);
  bool Write(const std::string& bytes, std::string& error);
  // Puts the file in place; what was written before a cancel is kept.
  bool Finish(std::string& error);

 private:
  void Abandon();

  std::string path;
  std::string tempPath;  // empty when appending
  int fd = -1;
  long long oldEnd = 0;
};
