/*
 * Runs a mailbox import from the file dialog to the closing box. ImportMessages collects and
 * stores the choices, then passes them to ImportMailboxFile, which opens the file, drives a
 * MailboxImporter under a progress dialog and hands its counts to ReportImport. ImportMailboxFile
 * needs no dialog of its own choices, so it can be called with ready-made options.
 */
#include "compose/import_messages.h"

#include <fstream>

#include "compose/import_dlg.h"
#include "foundation/app_services.h"
#include "foundation/message_box.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/xerror.h"
#include "online/mail_mgr.h"
#include "store/docmgr/doc_mgr.h"
#include "toolkit/progress_dlg.h"

namespace {

constexpr UINT kTextFilter = 4551;
constexpr UINT kCannotOpen = 4772;
constexpr UINT kImported = 4950;
constexpr UINT kCancelled = 4951;
constexpr UINT kNoSeparator = 4952;
constexpr UINT kUnusableNames = 4953;
constexpr UINT kUnfiled = 4954;
constexpr DWORD kProgressDialog = 20708;

}  // namespace

void ReportImport(const ImportCounts& counts, const std::string& path) {
  // Without a separator the counts say nothing useful, so this message replaces them.
  if (!counts.separatorFound) {
    ResourceMessageBox(MB_OK | MB_ICONINFORMATION, 0, 0, kNoSeparator, path.c_str());
    return;
  }
  std::string text =
      FormatResourceString(counts.cancelled ? kCancelled : kImported, counts.messages, counts.foldersCreated);
  if (counts.unusableNames > 0) text += "\n\n" + FormatResourceString(kUnusableNames, counts.unusableNames);
  if (counts.unfiled > 0) text += "\n\n" + FormatResourceString(kUnfiled, counts.unfiled);
  // The finished text goes in as an argument, so a percent sign in it is not taken for a format.
  FormatMessageBox(MB_OK | MB_ICONINFORMATION, kImported, nullptr, "%s", text.c_str());
}

ImportCounts ImportMailboxFile(const std::string& path, const MailRouter& router, const ImportOptions& options) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kCannotOpen, path.c_str());
    return {};
  }
  in.seekg(0, std::ios::end);
  // The end position is the file's length, which Import gets along with the stream; the stream
  // must be moved back to the start before reading.
  const std::int64_t length = in.tellg();
  in.seekg(0);
  MailboxImporter importer(GetDocMgr(), router, options);
  ProgressDlg progress(GetMainWindow(), kProgressDialog, true);
  progress.Create();
  // What was stored before a store error stays, and the report says how much that was.
  std::exception_ptr error;
  try {
    importer.Import(in, length, progress);
  } catch (const XError&) {
    // The error is held until the progress dialog is gone, and only then shown. Exceptions other
    // than XError are not caught here.
    error = std::current_exception();
  }
  progress.Destroy();
  if (error) ShowErrorBox(error);
  ReportImport(importer.Counts(), path);
  return importer.Counts();
}

void ImportMessages(TWindow* parent) {
  FileDlgData data(kOpenDialogFlags, kTextFilter, Setting::DirectoriesFiles, nullptr);
  const MailRouter& router = MailMgr::Get();
  ImportDlg dialog(parent, data, router);
  // Cancelling returns before either store, so the choices and the directory stay as they were.
  if (dialog.Execute() != IDOK) return;
  dialog.GetOptions().Store();
  data.Save();
  ImportMailboxFile(data.GetFileName(), router, dialog.GetOptions());
}
