/*
 * Edits the filters in a list box whose last row is the catch-all filter. Setup fills the list
 * from a private copy of the router; adding, editing, deleting and moving then change only the
 * rows. Apply reads the rows back into the copy, and SaveSettings gives the copy's filters to the
 * real router. The list is thus the working state while the page is open, and each row needs both
 * its text and its item data to be turned back into a filter.
 */
#include "config/mail_routing_page.h"

#include "config/edit_mail_filter_dlg.h"
#include "foundation/win_updater.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/f_list_box.h"

namespace {

constexpr int kList = 101;
constexpr int kUp = 102;
constexpr int kDown = 103;
constexpr int kAdd = 104;
constexpr int kEdit = 105;
constexpr int kDelete = 106;

}  // namespace

DEFINE_RESPONSE_TABLE(MailRoutingPage, ConfigPage,
    Response::ChildNotify<&MailRoutingPage::UpdateButtons>(kList, LBN_SELCHANGE),
    Response::ChildNotify<&MailRoutingPage::CmEdit>(kList, LBN_DBLCLK),
    Response::Command<&MailRoutingPage::CmAdd>(kAdd),
    Response::Command<&MailRoutingPage::CmEdit>(kEdit),
    Response::Command<&MailRoutingPage::CmDelete>(kDelete),
    Response::Command<&MailRoutingPage::CmUp>(kUp),
    Response::Command<&MailRoutingPage::CmDown>(kDown))

MailRoutingPage::MailRoutingPage(MailRouter& router)
    : ConfigPage(kTemplateId), owner(router), copy(router), list(new FListBox(this, kList)) {}

void MailRoutingPage::SetupWindow() {
  ConfigPage::SetupWindow();
  copy.FillFilterList(*list);
  list->SetSelIndex(0);
  UpdateButtons();
}

void MailRoutingPage::UpdateButtons() {
  const int selected = list->GetSelIndex();
  const int count = list->GetCount();
  // The last row may be neither deleted nor moved, nor may another row pass below it. With four
  // rows, 0 to 3, Delete works on 0 to 2, Up on 1 and 2, and Down on 0 and 1.
  EnableDlgItem(*this, kDelete, selected >= 0 && selected < count - 1);
  EnableDlgItem(*this, kUp, selected > 0 && selected < count - 1);
  EnableDlgItem(*this, kDown, selected >= 0 && selected < count - 2);
}

void MailRoutingPage::CmAdd() {
  MailFilter filter(kFieldSubject);
  EditFilter(filter, true);
  // The row count and the selection may have changed. CmEdit needs no such call, since it puts the
  // row back in the same place.
  UpdateButtons();
}

void MailRoutingPage::CmEdit() {
  const int selected = list->GetSelIndex();
  if (selected < 0) return;
  // The filter is rebuilt from the row, not taken from the copy, which does not yet know of
  // changes made in the list.
  const MailFilter filter(copy, list->GetString(selected), static_cast<DWORD>(list->GetItemData(selected)));
  EditFilter(filter, false);
}

void MailRoutingPage::CmDelete() {
  const int selected = list->GetSelIndex();
  // The same limits as in UpdateButtons, tested again here.
  if (selected < 0 || selected >= list->GetCount() - 1) return;
  list->DeleteString(selected);
  // The following row has moved up to this index. There is always one, as the last row cannot be
  // deleted.
  list->SetSelIndex(selected);
  UpdateButtons();
}

void MailRoutingPage::CmUp() {
  const int selected = list->GetSelIndex();
  if (selected > 0 && selected < list->GetCount() - 1) MoveFilter(selected, -1);
}

void MailRoutingPage::CmDown() {
  const int selected = list->GetSelIndex();
  if (selected >= 0 && selected < list->GetCount() - 2) MoveFilter(selected, 1);
}

void MailRoutingPage::EditFilter(const MailFilter& filter, bool isNew) {
  // Without a selection a new filter still goes above the catch-all.
  int line = list->GetSelIndex();
  if (line < 0) line = list->GetCount() - 1;
  // Only an existing filter can be the catch-all. A new one started from the last row is an
  // ordinary rule and is inserted above it.
  const bool catchAll = !isNew && line == list->GetCount() - 1;
  EditMailFilterDlg dialog(GetCaptionWindow(), copy, filter, isNew, catchAll);
  if (dialog.RunModal() != IDOK) return;
  WinUpdater updater(*list);
  // An edited row is replaced at its own index; a new one pushes the selected row down, so the
  // catch-all stays last.
  if (!isNew) list->DeleteString(line);
  DWORD value = 0;
  const std::string text = dialog.GetFilter().FormatListItem(copy, value);
  line = list->InsertString(text.c_str(), line);
  // The item data belongs to the deleted row and does not come back with the text, so it has to be
  // set again.
  list->SetItemData(line, static_cast<LPARAM>(value));
  list->SetSelIndex(line);
}

void MailRoutingPage::MoveFilter(int line, int delta) {
  {
    WinUpdater updater(*list);
    // Text and item data are both read before the row is deleted, as they go with it.
    const std::string text = list->GetString(line);
    const LPARAM value = list->GetItemData(line);
    list->DeleteString(line);
    // The index counts rows after the deletion. Moving row 0 down deletes it, the old row 1
    // becomes row 0, and inserting at 1 puts the moved row just below it.
    const int moved = list->InsertString(text.c_str(), line + delta);
    list->SetItemData(moved, value);
    list->SetSelIndex(moved);
  }
  // Stands outside the block so that the updater has ended first.
  UpdateButtons();
}

bool MailRoutingPage::ApplyData() {
  copy.ReadFilterList(*list);
  return true;
}

// The router's own filters change only here; until then the edits are in the list and the copy.
void MailRoutingPage::SaveSettings() { owner.AssignFilters(copy); }
