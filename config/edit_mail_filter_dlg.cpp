/*
 * Edits one mail filter in one of two forms, picked by catchAll: a full rule, or just its folder.
 * SetupWindow fills the controls from the held filter, and CanClose builds a whole new filter from
 * them once the base class agrees to close. The folder travels by name: the text selected in the
 * list goes to the MailFilter constructor together with the router.
 */
#include "config/edit_mail_filter_dlg.h"

#include "config/folder_list.h"
#include "config/select_inbox_dlg.h"
#include "foundation/resource_string.h"
#include "online/mail_router.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/f_edit.h"
#include "toolkit/f_list_box.h"

namespace {

constexpr int kMatchEdit = 101;
constexpr int kFolderCombo = 102;
constexpr int kFieldCombo = 103;
constexpr int kMatchCase = 104;
constexpr int kWholeField = 105;
constexpr int kNewFolder = 106;
constexpr UINT kAddCaption = 4885;
constexpr UINT kEditCaption = 4886;
// 1000 characters and the terminating zero.
constexpr UINT kMatchLimit = 1001;
constexpr int kOfferedFields[] = {kFieldFrom,     kFieldTo,       kFieldCc,     kFieldBcc,    kFieldSubject,
                                  kFieldDate,     kFieldKeywords, kFieldSender, kFieldReplyTo};

}  // namespace

DEFINE_RESPONSE_TABLE(EditMailFilterDlg, FDialog, Response::Command<&EditMailFilterDlg::CmNewFolder>(kNewFolder))

EditMailFilterDlg::EditMailFilterDlg(TWindow* parent, const MailRouter& router, const MailFilter& filter, bool isNew,
                                     bool catchAll)
    : FDialog(parent, catchAll ? kCatchAllTemplate : kRuleTemplate),
      router(router),
      filter(filter),
      isNew(isNew),
      catchAll(catchAll),
      folders(new FolderList(this, kFolderCombo, filter.folder)) {
  // The catch-all form has neither control, so both pointers stay null there and code that uses
  // them must test catchAll first.
  if (!catchAll) {
    fieldCombo = new FComboBox(this, kFieldCombo);
    matchEdit = new FEdit(this, kMatchEdit, true, false, kMatchLimit);
  }
}

void EditMailFilterDlg::SetupWindow() {
  FDialog::SetupWindow();
  SetCaption(ResourceString(isNew ? kAddCaption : kEditCaption).c_str());
  // Everything below uses controls that only the rule form has.
  if (catchAll) return;
  // The field id is stored with its row, so reading the choice back does not depend on where the
  // row stands.
  for (int field : kOfferedFields) fieldCombo->SetItemData(fieldCombo->AddString(GetFieldName(field)), field);
  // A field that is not among those offered leaves the first row selected.
  int selected = 0;
  for (int row = 0; row < fieldCombo->GetCount(); ++row)
    if (fieldCombo->GetItemData(row) == filter.fieldId) selected = row;
  fieldCombo->SetSelIndex(selected);
  matchEdit->SetText(filter.matchText.c_str());
  CheckDlgItem(*this, kMatchCase, filter.matchCase);
  CheckDlgItem(*this, kWholeField, filter.wholeField);
}

bool EditMailFilterDlg::CanClose() {
  if (!FDialog::CanClose()) return false;
  const std::string folderName = GetComboSelText(*folders);
  if (catchAll) {
    filter = MailFilter(router, folderName);
  } else {
    const int row = fieldCombo->GetSelIndex();
    // Without a selected row there is no item data to read, so the subject field is taken.
    const int field = row < 0 ? kFieldSubject : static_cast<int>(fieldCombo->GetItemData(row));
    filter = MailFilter(router, field, matchEdit->GetText(), IsDlgItemChecked(*this, kMatchCase),
                        IsDlgItemChecked(*this, kWholeField), folderName);
  }
  return true;
}

void EditMailFilterDlg::CmNewFolder() { AddNewFolderToList(this, router, *folders); }
