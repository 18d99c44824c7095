// The temporary file in which a post or mail task prepares the message it sends: written, read
// back from its start while it is sent, and deleted with the stream, so that a prepared message
// never outlives its task.
#pragma once

#include <fstream>
#include <string>

class FileTaskStream : public std::fstream {
 public:
  // Opens a new, empty file for reading and writing; a failure shows in the stream's state.
  explicit FileTaskStream(std::string path);
  ~FileTaskStream() override;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};
