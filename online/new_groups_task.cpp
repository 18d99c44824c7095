/*
 * Asks the server for its newsgroups and merges the names into the group database. Begin picks the
 * command, CreateStream makes the stream that buffers the reply, and Merge hands the filled buffer
 * to the group file. They have to run in that order, since Merge uses both the request time set by
 * Begin and the stream made by CreateStream.
 */
#include "online/new_groups_task.h"

#include "foundation/app_services.h"
#include "foundation/resource_string.h"
#include "online/task_mgr_x.h"
#include "store/store_neighbours.h"
#include "store/time_zone.h"
#include "toolkit/progress_dlg.h"

namespace {

constexpr int kGroupsSoFar = 4487;
constexpr int kWholeList = 4500;
constexpr int kCreatedSince = 4501;
constexpr DWORD kUpdatingGroupsDlg = 20621;
constexpr std::uint32_t kProgressEvery = 10;

}  // namespace

NewGroupsTaskStream::NewGroupsTaskStream(std::unique_ptr<NewGroupsBuf> buffer, TaskMgrX& connection, int progressFormat)
    : TaskStream(&connection), buffer_(std::move(buffer)), connection_(connection), progressFormat_(progressFormat) {}

void NewGroupsTaskStream::OnLine(std::string& line) {
  buffer_->AddListLine(line.c_str());
  if (LineCount() % kProgressEvery == 0)
    connection_.SetStatus(FormatResourceString(progressFormat_, static_cast<unsigned long>(LineCount())), -1, false, true);
}

std::string NewGroupsTask::Begin(TaskMgrX& connection) {
  // Taken before the command goes out and kept for Merge, so that the time handed over is not
  // later than groups the server creates during the transfer.
  requestTime_ = AbsDate::GetCurrentGmt();
  const std::int32_t since = GetGroupListDate(force_);
  if (since == 0) {
    connection.SetStatusMsg(kWholeList, -1, false, false);
    return "LIST";
  }
  const AbsDate local(since, AbsDateStatics::LocalZone(), kSecondPrecision);
  connection.SetStatus(FormatResourceString(kCreatedSince, local.Format("").c_str()), -1, false, false);
  // The same instant is formatted twice: in the local zone for the status line, and here in the
  // default zone for a command that states GMT.
  const AbsDate gmt(since, TimeZone(), kSecondPrecision);
  return "NEWGROUPS " + gmt.Format("yyMMdd HHmmss") + " GMT";
}

TaskStream& NewGroupsTask::CreateStream(TaskMgrX& connection) {
  stream_ = std::make_unique<NewGroupsTaskStream>(std::unique_ptr<NewGroupsBuf>(GetGroupFile()->CreateNewGroupsBuf()),
                                                  connection, kGroupsSoFar);
  return *stream_;
}

LONG NewGroupsTask::Merge() {
  std::unique_ptr<ProgressDlg> progress;
  // An empty buffer is still merged, but without a dialog and with a null progress pointer.
  if (stream_->Buffer().GetCount() > 0) {
    progress = MakeProgressDlg(GetMainWindow(), kUpdatingGroupsDlg);
    progress->Create();
  }
  const LONG added = GetGroupFile()->MergeGroupList(stream_->Buffer(), requestTime_.GetGmtSeconds(), mergeMode_,
                                                    progress.get());
  if (progress) progress->Destroy(IDOK);
  return added;
}
