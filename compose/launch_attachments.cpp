/*
 * Opens the attachment files noted in an article list, or deletes them with or without their
 * messages. Each path reads the stored name from the list, resolves it with LocateAttachment
 * against the group's attachment folder, and touches the file only when the answer is kInside.
 * Launching returns failures as text from LaunchOne, and ReportFailure decides whether the loop
 * goes on; both deleting functions use CollectAttachmentArticles with the kept set to choose the
 * articles whose files may go.
 */
#include "compose/launch_attachments.h"

#include <unistd.h>

#include <set>
#include <string>

#include "compose/attach_map.h"
#include "compose/attachment_path.h"
#include "compose/attachment_services.h"
#include "foundation/hour_glass.h"
#include "foundation/message_box.h"
#include "foundation/resource_string.h"
#include "store/article_list.h"
#include "store/docmgr/doc_mgr.h"

namespace {

constexpr UINT kTryTheRest = 4562;
constexpr UINT kFileGone = 4736;
constexpr UINT kNoProgram = 4737;
constexpr UINT kLaunchFailed = 4738;
constexpr UINT kIsProgram = 4930;
constexpr UINT kOutsideFolder = 4931;
constexpr UINT kDeleteFilesToo = 4932;
constexpr UINT kMoreFiles = 4933;
// Names listed in the question (which holds 511 characters); the rest are counted.
constexpr std::size_t kNamesShown = 5;

// One box is open at a time: a failure met while one is up counts as a Yes.
bool boxOpen = false;

// Shows a failure; true when the user wants the remaining files.
bool ReportFailure(const std::string& text, bool more) {
  if (boxOpen) return true;
  // The flag is cleared by a destructor, so it is reset even if showing the box throws.
  boxOpen = true;
  struct Close {
    ~Close() { boxOpen = false; }
  } close;
  const UINT style = more ? MB_YESNO | MB_ICONQUESTION : MB_OK | MB_ICONEXCLAMATION;
  // With nothing left to try the box has only an OK button, and the answer is false.
  return FormatMessageBox(style, 0, nullptr, "%s", text.c_str()) == IDYES && more;
}

// The text of one file's failure, or empty when it opened.
std::string LaunchOne(ArticleList& list, const std::string& stored, const std::string& folder, const SetN& sections,
                      const char* suffix) {
  std::string path;
  switch (LocateAttachment(stored, folder, path)) {
    case AttachmentPlace::kOutside:
      return FormatResourceString(kOutsideFolder, stored.c_str(), folder.c_str(), suffix);
    case AttachmentPlace::kMissing:
      return FormatResourceString(kFileGone, stored.c_str(), suffix);
    case AttachmentPlace::kInside:
      break;
  }
  FileOpener& opener = GetFileOpener();
  // Examine comes before Open, so a program or a file without a program to open it ends as a
  // message and is not opened.
  switch (opener.Examine(path)) {
    case FileOpener::kIsProgram:
      return FormatResourceString(kIsProgram, path.c_str(), folder.c_str(), suffix);
    case FileOpener::kNoProgram:
      return FormatResourceString(kNoProgram, path.c_str(), suffix);
    case FileOpener::kOpens:
      break;
  }
  const int result = opener.Open(path);
  // Results up to 32 are errors, as with ShellExecute. Only a file that opened marks its sections
  // as read.
  if (result > 32) {
    list.MarkRead(&sections, true);
    return std::string();
  }
  // Formatting takes two passes: the first puts in the result number, and the text it yields is
  // itself the format for the path and suffix.
  const std::string format = FormatResourceString(kLaunchFailed, result);
  return FormatString(format.c_str(), path.c_str(), suffix);
}

}  // namespace

void LaunchAttachments(ArticleList& list, const RetrieveFilesInfo& info) {
  // The destructor below undoes this lock on every way out, including the early return after a
  // failure.
  list.Lock();
  struct Unlock {
    ArticleList& list;
    ~Unlock() { list.Unlock(); }
  } unlock{list};
  const std::string folder = list.GetGroupProps(true).GetAttachmentDir();
  const bool several = info.CountFiles() > 1;
  const std::string tryTheRest = ResourceString(kTryTheRest);
  int index = 0;
  SetN sections;
  long launchPosition;
  while (info.NextFile(index, sections, launchPosition)) {
    // NextFile has already moved index past this file, so after the last entry more is false and
    // the box does not offer to try the rest.
    const bool more = several && index < static_cast<int>(info.entries.size());
    const std::string stored = launchPosition < 0 ? std::string() : list.GetAttachmentFile(launchPosition);
    // An article without a launch position or a noted file is passed over without a message.
    if (stored.empty()) continue;
    const std::string failure = LaunchOne(list, stored, folder, sections, more ? tryTheRest.c_str() : "");
    if (!failure.empty() && !ReportFailure(failure, more)) return;
  }
}

void LaunchAttachments(const RetrieveFilesInfo& info) {
  // The list belongs to the view, which therefore has to stay alive during the call.
  ArticleListView view(GetDocMgr(), info.list, true);
  LaunchAttachments(*view.GetList(), info);
}

void DeleteMessagesAndOfferFiles(ArticleList& list, const SetN& positions) {
  // The names are read while the messages exist. Waiting messages are not deleted, and a file
  // that a kept message names stays with it.
  const SetN going = positions ^ (positions & list.GetWaiting());
  // With positions 2, 5 and 7 and message 5 waiting, going holds 2 and 7.
  const SetN kept = list.File().Kept().GetSet();
  const SetN sections = CollectAttachmentArticles(list, going, &kept);
  const std::string folder = list.GetGroupProps(true).GetAttachmentDir();
  // A set, so a file named by several messages is listed and deleted once.
  std::set<std::string> files;
  SetNIter members(sections);
  for (long p = members++; p >= 0; p = members++) {
    const std::string stored = list.GetAttachmentFile(p);
    std::string path;
    if (!stored.empty() && LocateAttachment(stored, folder, path) == AttachmentPlace::kInside) files.insert(path);
  }
  const std::uint32_t before = list.GetCount();
  list.DeleteArticles(positions);
  // An unchanged count means that no message was deleted, so their files are not offered either.
  if (files.empty() || list.GetCount() == before) return;
  std::string names;
  std::size_t listed = 0;
  for (const std::string& path : files) {
    // With eight files, five names are listed and the sixth round adds a line for the remaining
    // three.
    if (listed == kNamesShown) {
      names += "\r\n" + FormatResourceString(kMoreFiles, static_cast<int>(files.size() - listed));
      break;
    }
    // The count is tested before it goes up, so every name but the first gets a line break in
    // front.
    if (listed++) names += "\r\n";
    names += path.substr(path.rfind('/') + 1);
  }
  if (ResourceMessageBox(MB_YESNO | MB_ICONQUESTION, 0, 0, kDeleteFilesToo, folder.c_str(), names.c_str()) != IDYES) return;
  HourGlass wait;
  for (const std::string& path : files) ::unlink(path.c_str());
}

// Unlike the function above, this asks nothing and leaves the messages in place, removing their
// files and attachment notes.
void DeleteAttachmentFiles(ArticleList& list, const SetN& positions) {
  const SetN kept = list.File().Kept().GetSet();
  const SetN sections = CollectAttachmentArticles(list, positions, &kept);
  const std::string folder = list.GetGroupProps(true).GetAttachmentDir();
  // Several sections can carry the same outside name; remembering it shows the box once per name.
  std::set<std::string> reported;
  SetNIter members(sections);
  for (long p = members++; p >= 0; p = members++) {
    HourGlass wait;
    const std::string stored = list.GetAttachmentFile(p);
    std::string path;
    // An empty name counts as missing: no file is touched and no box appears, yet the note is
    // still removed below.
    const AttachmentPlace place = stored.empty() ? AttachmentPlace::kMissing : LocateAttachment(stored, folder, path);
    if (place == AttachmentPlace::kInside) {
      ::unlink(path.c_str());
    } else if (place == AttachmentPlace::kOutside && reported.insert(stored).second) {
      // A name that leads out of the folder deletes nothing; the note goes all the same.
      ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kOutsideFolder, stored.c_str(), folder.c_str(), "");
    }
    list.DeleteAttachmentNote(p);
  }
}
