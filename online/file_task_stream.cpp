/*
 * Creates an emptied scratch file and removes it on destruction.
 */
#include "online/file_task_stream.h"

#include <cstdio>

FileTaskStream::FileTaskStream(std::string path)
    : std::fstream(path, std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary), path_(std::move(path)) {}

FileTaskStream::~FileTaskStream() {
  // Closed first, since Windows normally refuses to delete an open file.
  close();
  std::remove(path_.c_str());
}
