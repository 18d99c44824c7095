/*
 * Asks for one directory, taking the caption and prompt from the chosen reader's entry in
 * kReaders, and keeps the text when the dialog closes.
 */
#include "config/get_dir_dlg.h"

#include "config/reader_files.h"
#include "foundation/resource_string.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/f_edit.h"

namespace {

constexpr int kPrompt = 101;
constexpr int kDirectoryEdit = 102;

}  // namespace

// No limit on the text: a directory cut short would name another one.
GetDirDlg::GetDirDlg(TWindow* parent, std::uint16_t reader)
    : FDialog(parent, kTemplateId), reader(reader), edit(new FEdit(this, kDirectoryEdit, true, true)) {}

void GetDirDlg::SetupWindow() {
  FDialog::SetupWindow();
  // The reader number is used directly as an index, so the caller must pass one that kReaders
  // contains.
  const ReaderInfo& info = kReaders[reader];
  SetCaption(ResourceString(info.captionId).c_str());
  SetDlgItemString(GetHandle(), kPrompt, ResourceString(info.promptId));
}

bool GetDirDlg::CanClose() {
  if (!FDialog::CanClose()) return false;
  // Reached only after the base class accepts the close; a refusal leaves the directory unchanged.
  directory = edit->GetText();
  return true;
}
