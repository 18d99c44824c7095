/*
 * Both dialogs work on the caller's own table and name string through references. On OK the table
 * is asked to make the change first; when it refuses, a message names the typed text and the
 * dialog stays open for another try. Once the table accepts, the name is handed back and the
 * window closes, so the table in memory is already changed when the dialog ends.
 */
#include "store/sig_name_dlg.h"

#include "foundation/message_box.h"
#include "foundation/resource_string.h"
#include "store/signature_table.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/f_edit.h"

namespace {

constexpr int kAddTemplate = 20599;
constexpr int kRenameTemplate = 20600;
constexpr int kNameExists = 4754;
constexpr int kOldName = 4587;
constexpr UINT kNameLimit = 81;

}  // namespace

void ShowNameExists(HWND, const std::string& name) {
  ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kNameExists, name.c_str());
}

DEFINE_RESPONSE_TABLE(AddSigDlg, FDialog, Response::Command<&AddSigDlg::CmOk>(IDOK))

AddSigDlg::AddSigDlg(TWindow* parent, SignatureTable& table, std::string& name)
    : FDialog(parent, kAddTemplate), table(table), name(name), edit(new FEdit(this, 101, true, true, kNameLimit)) {}

void AddSigDlg::CmOk() {
  const std::string typed = edit->GetText();
  if (!table.Add(Signature(typed, "", ""))) {
    ShowNameExists(GetHandle(), typed);
    return;
  }
  name = typed;
  CloseWindow(IDOK);
}

DEFINE_RESPONSE_TABLE(RenameSigDlg, FDialog, Response::Command<&RenameSigDlg::CmOk>(IDOK))

RenameSigDlg::RenameSigDlg(TWindow* parent, SignatureTable& table, std::string& name)
    : FDialog(parent, kRenameTemplate), table(table), name(name), edit(new FEdit(this, 102, true, true, kNameLimit)) {}

void RenameSigDlg::SetupWindow() {
  FDialog::SetupWindow();
  SetDlgItemString(GetHandle(), 101, FormatResourceString(kOldName, name.c_str()));
  edit->SetText(name.c_str());
}

void RenameSigDlg::CmOk() {
  const std::string typed = edit->GetText();
  // name still holds the old name here and must not be overwritten until Rename has used it.
  if (!table.Rename(name, typed)) {
    ShowNameExists(GetHandle(), typed);
    return;
  }
  name = typed;
  CloseWindow(IDOK);
}
