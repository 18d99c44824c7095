/*
 * Runs the dialog that edits the signatures and picks the default one. The text and file fields
 * show the signature at index current, and ApplyCurrent writes them back to the table before the
 * handlers select, add, rename or finish; when that fails, the handler stops and the selection
 * stays. SelectCurrent is the way to move on, since it sets the index, the list and the fields
 * together. Names appear in two lists, which must be kept in step. Of the handlers here only CmOk
 * calls Save.
 */
#include "store/sig_dlg.h"

#include <algorithm>

#include "foundation/message_box.h"
#include "foundation/resource_string.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_gdi.h"
#include "store/def_group_props.h"
#include "store/sig_name_dlg.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/f_edit.h"

namespace {

constexpr int kTemplate = 20598;
constexpr int kNameList = 101, kAdd = 102, kDelete = 103, kGroup = 104, kFileEdit = 106, kRename = 107;
constexpr int kBrowse = 108, kTextEdit = 109, kFileLabel = 110, kTextLabel = 111, kNamesLabel = 112;
constexpr int kDefaultList = 113, kHelp = 20;
constexpr int kNone = 4540, kSettingsFor = 4588, kTextToFile = 4589, kTextReadOnly = 4590, kText = 4591;
constexpr int kInvalidFile = 4755;
constexpr UINT kTextLimit = 3999;
constexpr UINT kFileLimit = 80;

LRESULT ListMessage(HWND dialog, int list, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendDlgItemMessage(dialog, list, msg, wParam, lParam);
}

}  // namespace

DEFINE_RESPONSE_TABLE(SigDlg, FDialog,
                      Response::ChildNotify<&SigDlg::EvNameSelected>(kNameList, LBN_SELCHANGE),
                      Response::ChildNotify<&SigDlg::EvFileNameChanged>(kFileEdit, EN_CHANGE),
                      Response::Command<&SigDlg::CmAdd>(kAdd),
                      Response::Command<&SigDlg::CmRename>(kRename),
                      Response::Command<&SigDlg::CmDelete>(kDelete),
                      Response::Command<&SigDlg::CmOk>(IDOK))

SigDlg::SigDlg(TWindow* parent)
    : FDialog(parent, kTemplate),
      textEdit(new FEdit(this, kTextEdit, false, false, kTextLimit)),
      fileEdit(new FEdit(this, kFileEdit, false, true, kFileLimit)) {}

std::string SigDlg::NameAt(int list, int index) const {
  const LRESULT length = ListMessage(GetHandle(), list, LB_GETTEXTLEN, static_cast<WPARAM>(index));
  // An index of -1, as LB_GETCURSEL gives without a selection, ends here as an empty name.
  if (length == LB_ERR) return std::string();
  // LB_GETTEXT also writes the terminating zero, so the buffer is one longer than the text and is
  // cut back afterwards.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  ListMessage(GetHandle(), list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

int SigDlg::FindName(int list, const std::string& name) const {
  // Starting at -1 searches from the top of the list. Case is ignored, and no match gives a
  // negative result.
  return static_cast<int>(ListMessage(GetHandle(), list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(name.c_str())));
}

void SigDlg::AddDefaultEntry(const std::string& name) {
  const HWND dialog = GetHandle();
  // The selection is remembered by name, because the new entry can shift the indexes.
  const std::string selected = NameAt(kDefaultList, static_cast<int>(ListMessage(dialog, kDefaultList, LB_GETCURSEL)));
  const auto at = ListMessage(dialog, kDefaultList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  ListMessage(dialog, kDefaultList, LB_SETITEMDATA, static_cast<WPARAM>(at), 1);
  ListMessage(dialog, kDefaultList, LB_SETCURSEL, static_cast<WPARAM>(FindName(kDefaultList, selected)));
}

void SigDlg::SetupWindow() {
  FDialog::SetupWindow();
  const HWND dialog = GetHandle();
  SendDlgItemMessage(dialog, kTextEdit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), 0);
  const std::string none = ResourceString(kNone);
  const auto noneAt = ListMessage(dialog, kDefaultList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none.c_str()));
  // Item data 0 marks the entry for no signature and 1 a real name, so CmOk need not compare
  // texts.
  ListMessage(dialog, kDefaultList, LB_SETITEMDATA, static_cast<WPARAM>(noneAt), 0);
  for (SignatureTableIter it(table); it.IsValid(); it.Next()) {
    ListMessage(dialog, kNameList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(it.GetName().c_str()));
    const auto at = ListMessage(dialog, kDefaultList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(it.GetName().c_str()));
    ListMessage(dialog, kDefaultList, LB_SETITEMDATA, static_cast<WPARAM>(at), 1);
  }
  int chosen = FindName(kDefaultList, DefGroupProps::GetDefaultSignature());
  // The stored default may no longer name a signature, and then the entry for none is chosen.
  if (chosen < 0 || ListMessage(dialog, kDefaultList, LB_GETITEMDATA, static_cast<WPARAM>(chosen)) != 1)
    chosen = FindName(kDefaultList, none);
  ListMessage(dialog, kDefaultList, LB_SETCURSEL, static_cast<WPARAM>(chosen));
  SelectCurrent(ListMessage(dialog, kNameList, LB_GETCOUNT) > 0 ? 0 : -1);
  if (current < 0) FocusDlgItem(dialog, kAdd);
}

void SigDlg::SelectCurrent(int index) {
  // Set first, because UpdateControls reads it; -1 clears the list's selection and empties the
  // fields.
  current = index;
  ListMessage(GetHandle(), kNameList, LB_SETCURSEL, static_cast<WPARAM>(index));
  UpdateControls();
}

void SigDlg::SetTextMode(int state) {
  const HWND dialog = GetHandle();
  // Without a selection the label and the text are disabled whatever the state. With one, only a
  // missing file disables them, while a read-only file leaves the text readable but not editable.
  const bool has = current >= 0;
  const int label = !has ? kText : state == Signature::kWritableFile ? kTextToFile
                                 : state == Signature::kReadOnlyFile ? kTextReadOnly : kText;
  SetDlgItemResString(dialog, kTextLabel, static_cast<UINT>(label));
  EnableDlgItem(dialog, kTextLabel, has && state != Signature::kMissingFile);
  EnableDlgItem(dialog, kTextEdit, has && state != Signature::kMissingFile);
  SendDlgItemMessage(dialog, kTextEdit, EM_SETREADONLY, has && state == Signature::kReadOnlyFile, 0);
}

void SigDlg::UpdateControls() {
  const HWND dialog = GetHandle();
  const bool has = current >= 0;
  int state = Signature::kNoFile;
  if (!has) {
    const int focus = GetDlgCtrlID(GetFocus());
    // The loop below disables the signature's controls, and focus left on a disabled one would cut
    // off the keyboard. It may stay on Add, OK, Cancel or Help.
    if (focus != kAdd && focus != IDOK && focus != IDCANCEL && focus != kHelp) FocusDlgItem(dialog, kAdd);
    SetDlgItemString(dialog, kGroup, "");
    fileEdit->SetText("");
    textEdit->SetText("");
  } else {
    const std::string name = NameAt(kNameList, current);
    Signature* signature = table.Find(name);
    SetDlgItemString(dialog, kGroup, FormatResourceString(kSettingsFor, name.c_str()));
    // Set before the text, because changing the file name can raise EN_CHANGE, whose handler fills
    // the text field too.
    fileEdit->SetText(signature ? signature->GetFileName().c_str() : "");
    textEdit->SetText(signature ? signature->GetText(state).c_str() : "");
    if (state == Signature::kMissingFile && GetFocus() == textEdit->GetHandle()) FocusDlgItem(dialog, kNameList);
  }
  for (int id : {kNamesLabel, kFileLabel, kNameList, kRename, kDelete, kGroup, kFileEdit, kBrowse}) EnableDlgItem(dialog, id, has);
  SetTextMode(state);
}

bool SigDlg::ApplyCurrent() {
  // Nothing selected means nothing to store, which counts as success so that Add and OK can go on.
  if (current < 0) return true;
  const std::string fileName = fileEdit->GetText();
  if (table.SetText(NameAt(kNameList, current), textEdit->GetText(), fileName)) return true;
  ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kInvalidFile, fileName.c_str());
  // The user may have clicked another name already, so the list goes back to the entry whose file
  // name was refused. LB_SETCURSEL sends no LBN_SELCHANGE, so EvNameSelected does not run again.
  ListMessage(GetHandle(), kNameList, LB_SETCURSEL, static_cast<WPARAM>(current));
  FocusDlgItem(GetHandle(), kFileEdit);
  return false;
}

void SigDlg::EvNameSelected() {
  const int selected = static_cast<int>(ListMessage(GetHandle(), kNameList, LB_GETCURSEL));
  if (selected == current || !ApplyCurrent()) return;
  SelectCurrent(selected);
}

void SigDlg::EvFileNameChanged() {
  if (current < 0) return;
  Signature* signature = table.Find(NameAt(kNameList, current));
  if (!signature) return;
  const std::string fileName = fileEdit->GetText();
  int state = Signature::kNoFile;
  // This is a preview: the new file name reaches the table only through ApplyCurrent. Emptying the
  // name brings the stored text back.
  const std::string text = fileName.empty() ? signature->GetStoredText() : signature->GetFileText(fileName, state);
  textEdit->SetText(text.c_str());
  SetTextMode(state);
}

void SigDlg::CmAdd() {
  if (!ApplyCurrent()) return;
  std::string name;
  AddSigDlg add(this, table, name);
  if (add.RunModal() != IDOK) return;
  const auto at = ListMessage(GetHandle(), kNameList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  AddDefaultEntry(name);
  SelectCurrent(static_cast<int>(at));
}

void SigDlg::CmRename() {
  if (current < 0 || !ApplyCurrent()) return;
  const HWND dialog = GetHandle();
  const std::string oldName = NameAt(kNameList, current);
  std::string name = oldName;
  RenameSigDlg rename(this, table, name);
  if (rename.RunModal() != IDOK) return;
  ListMessage(dialog, kNameList, LB_DELETESTRING, static_cast<WPARAM>(current));
  const auto at = ListMessage(dialog, kNameList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  const int oldEntry = FindName(kDefaultList, oldName);
  // Read before the deletion, which would lose the selection. AddDefaultEntry then has no old
  // selection to restore, so the new name is selected afterwards.
  const bool wasDefault = oldEntry >= 0 && ListMessage(dialog, kDefaultList, LB_GETCURSEL) == oldEntry;
  ListMessage(dialog, kDefaultList, LB_DELETESTRING, static_cast<WPARAM>(oldEntry));
  AddDefaultEntry(name);
  if (wasDefault) ListMessage(dialog, kDefaultList, LB_SETCURSEL, static_cast<WPARAM>(FindName(kDefaultList, name)));
  SelectCurrent(static_cast<int>(at));
}

void SigDlg::CmDelete() {
  // Pending edits are not applied, since they belong to the signature that goes.
  if (current < 0) return;
  const HWND dialog = GetHandle();
  const std::string name = NameAt(kNameList, current);
  table.Delete(name);
  ListMessage(dialog, kNameList, LB_DELETESTRING, static_cast<WPARAM>(current));
  const int entry = FindName(kDefaultList, name);
  const bool wasDefault = entry >= 0 && ListMessage(dialog, kDefaultList, LB_GETCURSEL) == entry;
  // The selection is carried over the deletion by name, and falls to the entry for none when the
  // default itself goes.
  std::string selected = wasDefault ? ResourceString(kNone) : NameAt(kDefaultList, static_cast<int>(ListMessage(dialog, kDefaultList, LB_GETCURSEL)));
  ListMessage(dialog, kDefaultList, LB_DELETESTRING, static_cast<WPARAM>(entry));
  ListMessage(dialog, kDefaultList, LB_SETCURSEL, static_cast<WPARAM>(FindName(kDefaultList, selected)));
  const int last = static_cast<int>(ListMessage(dialog, kNameList, LB_GETCOUNT)) - 1;
  // The following entry takes over, or else the last one: deleting index 2 of three selects 1, and
  // deleting the only entry gives -1.
  SelectCurrent(std::min(current, last));
}

void SigDlg::CmOk() {
  if (!CanClose() || !ApplyCurrent()) return;
  table.Save();
  const HWND dialog = GetHandle();
  const int chosen = static_cast<int>(ListMessage(dialog, kDefaultList, LB_GETCURSEL));
  // Only an entry marked 1 is a real name; the entry for none is stored as an empty name.
  const bool named = chosen >= 0 && ListMessage(dialog, kDefaultList, LB_GETITEMDATA, static_cast<WPARAM>(chosen)) == 1;
  DefGroupProps::SetDefaultSignature(named ? NameAt(kDefaultList, chosen).c_str() : "");
  CloseWindow(IDOK);
}

void ShowSignaturesDialog(TWindow* parent) {
  SigDlg dialog(parent);
  dialog.RunModal();
}
