/*
 * Gives out the task queue and the document opener through two pointers that can be replaced;
 * while a pointer is null, the object defined here serves. Installed objects are not owned, so
 * they have to stay alive until they are replaced or reset.
 */
#include "compose/attachment_services.h"

#include "online/task_mgr.h"
#include "platform/win/win_shell.h"

namespace {

class RunTasks : public AttachmentTasks {
 public:
  bool IsOnline() override { return GetTaskMgr().IsOnline(); }
  bool QueueRetrieveFiles(const DocId& list, bool needsServer, bool launch, RetrieveFilesInfo info) override {
    return GetTaskMgr().QueueRetrieveFilesTask(list, needsServer, launch, std::move(info));
  }
};

class DesktopOpener : public FileOpener {
 public:
  Verdict Examine(const std::string& path) override {
    // Tested first, so that such a file is never reported as kOpens, whatever FindExecutable would
    // find for it.
    if (IsProgramFile(path.c_str())) return kIsProgram;
    char program[kShellPathMax];
    // Results above 32 mean success; the others are error codes.
    return ShellResult(FindExecutable(path.c_str(), "", program)) > 32 ? kOpens : kNoProgram;
  }
  int Open(const std::string& path) override {
    return ShellResult(ShellExecute(nullptr, nullptr, path.c_str(), nullptr, "", SW_SHOWNORMAL));
  }
};

RunTasks runTasks;
DesktopOpener desktopOpener;
AttachmentTasks* installedTasks = nullptr;
FileOpener* installedOpener = nullptr;

}  // namespace

AttachmentTasks& GetAttachmentTasks() { return installedTasks ? *installedTasks : runTasks; }
FileOpener& GetFileOpener() { return installedOpener ? *installedOpener : desktopOpener; }
void SetAttachmentTasks(AttachmentTasks* tasks) { installedTasks = tasks; }
void SetFileOpener(FileOpener* opener) { installedOpener = opener; }
