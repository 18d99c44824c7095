// What saving and launching attachments asks of the running program: the file task of the task
// manager, and the desktop's opener of documents. Tests install their own.
#pragma once

#include <string>

#include "online/retrieve_files_info.h"
#include "store/docmgr/doc_id.h"

class AttachmentTasks {
 public:
  virtual bool IsOnline() = 0;
  // False when the task manager refused the task.
  virtual bool QueueRetrieveFiles(const DocId& list, bool needsServer, bool launch, RetrieveFilesInfo info) = 0;

 protected:
  ~AttachmentTasks() = default;
};

class FileOpener {
 public:
  enum Verdict { kOpens, kNoProgram, kIsProgram };
  // Whether the desktop has a program for the file, or the file is itself a program.
  virtual Verdict Examine(const std::string& path) = 0;
  // Opens the file with its program; above 32 on success, else the error.
  virtual int Open(const std::string& path) = 0;

 protected:
  ~FileOpener() = default;
};

// The installed ones, or those over the run's task manager and the desktop.
AttachmentTasks& GetAttachmentTasks();
FileOpener& GetFileOpener();
// Null puts the program's own back.
void SetAttachmentTasks(AttachmentTasks* tasks);
void SetFileOpener(FileOpener* opener);
