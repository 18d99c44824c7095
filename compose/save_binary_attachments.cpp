#include "compose/save_binary_attachments.h"

#include <memory>
#include <string>
#include <vector>

#include "compose/attach_map.h"
#include "compose/attachment_path.h"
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
constexpr UINT kFileGone = 4736;
constexpr UINT kOutsideFolder = 4931;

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

// Whether every section of a file can give its text again: a newsgroup's article is fetched again,
// a folder's message only when it kept its text beside the note.
bool CanBeDecodedAgain(ArticleList& list, const SetN& sections) {
  if (!list.IsFolder()) return true;
  SetNIter members(sections);
  for (long p = members++; p >= 0; p = members++)
    if (!list.IsBodyComplete(p)) return false;
  return true;
}

using DroppedNotes = std::vector<ArticleFile::StoredArticle>;

// The decoded files of the scan that are no longer on the disk: their sections drop the note that
// names the file, so that they are saved again like files never decoded, or, when their text is
// gone for good, the user hears of it, as of a stored name that leads out of the attachment
// folder. Answers the sections as they were before their notes went.
DroppedNotes ForgetMissingFiles(ArticleList& list, const AttachMap& map, bool quiet) {
  RetrieveFilesInfo decoded;
  map.FillInfo(AttachMap::kDecoded, decoded);
  const std::string folder = list.GetGroupProps(true).GetAttachmentDir();
  DroppedNotes dropped;
  int index = 0;
  SetN sections;
  long launchPosition;
  while (decoded.NextFile(index, sections, launchPosition)) {
    const std::string stored = launchPosition < 0 ? std::string() : list.GetAttachmentFile(launchPosition);
    std::string path;
    if (stored.empty()) continue;
    const AttachmentPlace place = LocateAttachment(stored, folder, path);
    if (place == AttachmentPlace::kInside) continue;
    if (place == AttachmentPlace::kOutside) {
      if (!quiet) ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kOutsideFolder, stored.c_str(), folder.c_str(), "");
      continue;
    }
    if (!CanBeDecodedAgain(list, sections)) {
      if (!quiet) ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kFileGone, stored.c_str(), "");
      continue;
    }
    SetNIter members(sections);
    for (long p = members++; p >= 0; p = members++) {
      dropped.push_back(list.ReadStoredArticle(p));
      list.DeleteAttachmentNote(p);
    }
  }
  return dropped;
}

// Hands the complete files of the scan not yet decoded to the file task, or marks them for the
// next online session; answers the sections handed on (none when the task refused them).
SetN DecodeCompleteFiles(ArticleList& list, const AttachMap& map, const AttachScanResult& scan, bool quiet,
                         bool launch) {
  AttachmentTasks& tasks = GetAttachmentTasks();
  RetrieveFilesInfo info;
  map.FillInfo(AttachMap::kCompleteNotDecoded, info);
  const SetN positions = info.GetArticleSet();
  if (quiet || !scan.needsBody || GetIntParam(Setting::OnlineAutoView) == 0 || tasks.IsOnline()) {
    list.MarkWaiting(positions);
    if (tasks.QueueRetrieveFiles(list.GetDocId(), scan.needsBody, launch, std::move(info))) return positions;
    list.ClearWaiting(positions);
    return SetN();
  }
  // Offline, with bodies to fetch: they come with the next online session.
  list.MarkForFileRetrieval(positions);
  return positions;
}

}  // namespace

void SaveBinaryAttachments(ArticleList& list, const SetN& selection, bool quiet, bool launch, bool decodedOnly) {
  HourGlass wait;
  auto map = std::make_unique<AttachMap>(*list.GetManager(), list.GetDocId());
  AttachScanResult scan = map->Scan(selection, decodedOnly, nullptr);
  DroppedNotes dropped;
  if (!launch && scan.decodedSections > 0) dropped = ForgetMissingFiles(list, *map, quiet);
  if (!dropped.empty()) {
    map = std::make_unique<AttachMap>(*list.GetManager(), list.GetDocId());
    scan = map->Scan(selection, decodedOnly, nullptr);
  }
  const bool goOn = GoOn(scan, quiet);
  const SetN handedOn =
      goOn && scan.completeUndecodedSections > 0 ? DecodeCompleteFiles(list, *map, scan, quiet, launch) : SetN();
  // A section that is not being decoded again keeps the note it had.
  for (const ArticleFile::StoredArticle& stored : dropped)
    if (!handedOn.Test(static_cast<std::uint32_t>(stored.position))) list.RestoreStoredArticle(stored);
  if (goOn && launch && scan.decodedSections > 0) {
    RetrieveFilesInfo decoded;
    map->FillInfo(AttachMap::kDecoded, decoded);
    LaunchAttachments(list, decoded);
  }
}

void SaveMarkedFiles(ArticleList& list, const SetN& positions) { SaveBinaryAttachments(list, positions, true, false, false); }
