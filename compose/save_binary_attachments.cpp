#include "compose/save_binary_attachments.h"

#include <string>

#include "compose/attach_map.h"
#include "compose/attachment_services.h"
#include "compose/launch_attachments.h"
#include "foundation/hour_glass.h"
#include "foundation/message_box.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "store/article_list.h"

namespace {

constexpr UINT kNoSections = 4716;
constexpr UINT kSomeSections = 4717;
constexpr UINT kSaveTheOne = 4718;
constexpr UINT kSaveTheOthers = 4719;
constexpr UINT kSomeIncomplete = 4720;

// Whether to go on with the usable files of the scan.
bool GoOn(const AttachScanResult& scan, bool quiet) {
  if (scan.sets == 0) return false;
  if (scan.usableFiles == scan.sets) return true;
  if (scan.sets == 1 || scan.usableFiles == 0) {
    if (quiet) return false;
    if (scan.sets == 1 && scan.undecodedFound > 0)
      ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kSomeSections, scan.undecodedFound, scan.undecodedSections);
    else
      ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kNoSections);
    return false;
  }
  if (quiet) return true;
  const std::string question = scan.usableFiles == 1 ? ResourceString(kSaveTheOne)
                                                     : FormatResourceString(kSaveTheOthers, scan.usableFiles);
  return ResourceMessageBox(MB_YESNO | MB_ICONQUESTION, 0, 0, kSomeIncomplete, scan.sets - scan.usableFiles, scan.sets,
                            question.c_str()) == IDYES;
}

}  // namespace

void SaveBinaryAttachments(ArticleList& list, const SetN& selection, bool quiet, bool launch, bool decodedOnly) {
  HourGlass wait;
  AttachMap map(*list.GetManager(), list.GetDocId());
  const AttachScanResult scan = map.Scan(selection, decodedOnly, nullptr);
  if (!GoOn(scan, quiet)) return;
  AttachmentTasks& tasks = GetAttachmentTasks();
  if (scan.completeUndecodedSections > 0) {
    RetrieveFilesInfo info;
    map.FillInfo(AttachMap::kCompleteNotDecoded, info);
    const SetN positions = info.GetArticleSet();
    if (quiet || !scan.needsBody || GetIntParam(Setting::OnlineAutoView) == 0 || tasks.IsOnline()) {
      list.MarkWaiting(positions);
      if (!tasks.QueueRetrieveFiles(list.GetDocId(), scan.needsBody, launch, std::move(info))) list.ClearWaiting(positions);
    } else {
      // Offline, with bodies to fetch: they come with the next online session.
      list.MarkForFileRetrieval(positions);
    }
  }
  if (launch && scan.decodedSections > 0) {
    RetrieveFilesInfo decoded;
    map.FillInfo(AttachMap::kDecoded, decoded);
    LaunchAttachments(list, decoded);
  }
}

void SaveMarkedFiles(ArticleList& list, const SetN& positions) { SaveBinaryAttachments(list, positions, true, false, false); }
