/*
 * Runs the save command from the dialog to the finished file. SaveMessagesAs turns an accepted
 * dialog into a path and a format; SaveMessagesToFile then walks the selection, building and
 * writing the text of one message at a time. The expanded separator and the field list are made
 * once and serve the whole run. Errors are shown where they arise, so SaveMessagesAs can ignore
 * the result.
 */
#include "compose/save_messages_as.h"

#include "compose/message_save_file.h"
#include "compose/save_article_dlg.h"
#include "foundation/app_services.h"
#include "foundation/message_box.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/stream_store.h"
#include "store/article_list.h"
#include "store/docmgr/doc_mgr.h"
#include "store/list_set.h"
#include "toolkit/file_dlg_data.h"
#include "toolkit/progress_dlg.h"

namespace {

constexpr UINT kTextFilter = 4551;
constexpr UINT kCannotCreate = 4722;
constexpr UINT kWriteError = 4723;
constexpr UINT kSaving = 4912;
constexpr DWORD kProgressDialog = 20698;
constexpr int kProgressLine = 101;


void ShowFileError(UINT textId, const std::string& path, const std::string& error) {
  ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, textId, path.c_str(), error.c_str());
}

std::string StoredText(IStreamFile& body) {
  IStreamStore in(body);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

bool SaveMessagesToFile(ArticleList& list, const SetN& selection, const SaveFormat& format, const std::string& path) {
  // The work list follows renumberings while the save lets other work run.
  ListSet work(GetDocMgr(), list.GetDocId(), selection);
  MessageSaveFile file;
  std::string error;
  // Opened before the progress window exists, so a failure here has only the message to show.
  if (!file.Open(path, format.append, error)) {
    ShowFileError(kCannotCreate, path, error);
    return false;
  }
  const std::string separator = ExpandSeparator(format.separatorText);
  SaveFieldList fields(format.fieldList);
  ProgressDlg progress(GetMainWindow(), kProgressDialog, false);
  progress.Create();
  const long total = static_cast<long>(work.Count());
  long n = 0;
  work.Rewind();
  // Cancelling ends the loop just as the end of the list does: Finish still runs, and its outcome
  // decides the result.
  for (long position = work.Next(); position >= 0 && !progress.cancelled; position = work.Next()) {
    // Counted before the body is looked for, so a skipped message still moves the count: with the
    // second of three missing, the line shows 1, then 3 of 3.
    ++n;
    std::unique_ptr<IStreamFile> body = list.OpenBody(position);
    if (!body) continue;
    const ArticleItem row = list.GetItem(position, position + 1);
    std::string subject;
    const std::string text =
        SavedMessageText(StoredText(*body), static_cast<std::time_t>(row.date), format, separator, fields, &subject);
    progress.SetItemText(kProgressLine, FormatResourceString(kSaving, n, total, subject.c_str()));
    if (!file.Write(text, error)) {
      // The progress window goes first, so that it does not stay up beside the error box.
      progress.Destroy();
      ShowFileError(kWriteError, path, error);
      return false;
    }
  }
  progress.Destroy();
  if (!file.Finish(error)) {
    ShowFileError(kWriteError, path, error);
    return false;
  }
  return true;
}

void SaveMessagesAs(TWindow* parent, ArticleList& list, const SetN& selection) {
  if (selection.IsEmpty()) return;
  FileDlgData data(kSaveDialogFlags, kTextFilter, Setting::DirectoriesFiles, nullptr);
  SaveArticleDlg dialog(parent, data);
  if (dialog.Execute() != IDOK) return;
  data.Save();
  SaveMessagesToFile(list, selection, SaveFormat::FromSettings(), data.GetFileName());
}
