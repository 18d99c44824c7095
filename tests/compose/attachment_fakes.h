// The file task and the desktop's opener as the attachment tests see them: what was queued and
// what was opened, and the answers the tests choose.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "compose/attachment_services.h"

struct QueuedFiles {
  DocId list;
  bool needsServer;
  bool launch;
  RetrieveFilesInfo info;
};

class FakeAttachmentTasks : public AttachmentTasks {
 public:
  FakeAttachmentTasks() { SetAttachmentTasks(this); }
  ~FakeAttachmentTasks() { SetAttachmentTasks(nullptr); }
  bool IsOnline() override { return online; }
  bool QueueRetrieveFiles(const DocId& list, bool needsServer, bool launch, RetrieveFilesInfo info) override {
    queued.push_back({list, needsServer, launch, std::move(info)});
    return accept;
  }
  bool online = true;
  bool accept = true;
  std::vector<QueuedFiles> queued;
};

class FakeFileOpener : public FileOpener {
 public:
  FakeFileOpener() { SetFileOpener(this); }
  ~FakeFileOpener() { SetFileOpener(nullptr); }
  Verdict Examine(const std::string& path) override {
    examined.push_back(path);
    auto found = verdicts.find(path);
    return found == verdicts.end() ? kOpens : found->second;
  }
  int Open(const std::string& path) override {
    opened.push_back(path);
    return result;
  }
  std::map<std::string, Verdict> verdicts;
  int result = 42;
  std::vector<std::string> examined;
  std::vector<std::string> opened;
};
