/*
 * Lets the user order the selected articles as the parts of one file and queues them for decoding.
 * Each row carries its article's position in the list as item data, and the order of the rows is
 * the order of the parts. MoveRow changes that order, Queue turns it into a request, and Notify
 * rewrites the positions when the article list is renumbered. Whatever changes the rows or the
 * selection ends with CheckButtons.
 */
#include "compose/save_attachment_dlg.h"

#include <string>

#include "compose/attachment_services.h"
#include "foundation/app_services.h"
#include "foundation/big_array.h"
#include "foundation/win_updater.h"
#include "platform/framework/window.h"
#include "toolkit/f_list_box.h"

namespace {

constexpr int kTemplate = 20604;
constexpr int kRows = 101;
constexpr int kUp = 102;
constexpr int kDown = 103;
constexpr int kLaunch = 105;
constexpr int kSave = 106;

}  // namespace

DEFINE_RESPONSE_TABLE(SaveAttachmentDlg, FDialog, Response::Command<&SaveAttachmentDlg::CmUp>(kUp),
                      Response::Command<&SaveAttachmentDlg::CmDown>(kDown),
                      Response::Command<&SaveAttachmentDlg::CmLaunch>(kLaunch),
                      Response::Command<&SaveAttachmentDlg::CmSave>(kSave),
                      Response::ChildNotify<&SaveAttachmentDlg::EvSelChange>(kRows, LBN_SELCHANGE))

SaveAttachmentDlg::SaveAttachmentDlg(TWindow* parent, ArticleList& list, const SetN& selection)
    : FDialog(parent, kTemplate),
      ArticleListView(*list.GetManager(), list.GetDocId(), true),
      selection(selection),
      rows(new FListBox(this, kRows)) {}

void SaveAttachmentDlg::SetupWindow() {
  FDialog::SetupWindow();
  SetNIter members(selection);
  // The iterator answers a negative position when the set is used up.
  for (long p = members++; p >= 0; p = members++) {
    const ArticleItem item = GetList()->GetItem(p, p + 1);
    rows->SetItemData(rows->AddString(item.subject), p);
  }
  rows->SetSelIndex(0);
  CheckButtons();
}

void SaveAttachmentDlg::MoveRow(int step) {
  const int row = rows->GetSelIndex();
  const int to = row + step;
  // Covers a missing selection (row -1) as well as a step past either end.
  if (row < 0 || to < 0 || to >= rows->GetCount()) return;
  {
    WinUpdater noRedraw(rows->GetHandle());
    // Text and position are taken out first, since deleting the row discards both.
    const std::string text = rows->GetString(row);
    const LPARAM position = rows->GetItemData(row);
    rows->DeleteString(row);
    // The target index holds in both directions because the row is already out: moving B down in
    // A, B, C leaves A, C, and inserting at 2 gives A, C, B.
    rows->InsertString(text.c_str(), to);
    rows->SetItemData(to, position);
    rows->SetSelIndex(to);
  }
  CheckButtons();
}

void SaveAttachmentDlg::CheckButtons() {
  const int row = rows->GetSelIndex();
  const HWND up = ::GetDlgItem(GetHandle(), kUp), down = ::GetDlgItem(GetHandle(), kDown);
  // Without a selection both are off; the first row has no Up and the last no Down.
  const bool upOn = row > 0, downOn = row >= 0 && row < rows->GetCount() - 1;
  // The focus never stays on a button that goes grey.
  if (!upOn && ::GetFocus() == up) ::SetFocus(down);
  if (!downOn && ::GetFocus() == down) ::SetFocus(up);
  ::EnableWindow(up, upOn);
  ::EnableWindow(down, downOn);
}

void SaveAttachmentDlg::Queue(bool launch) {
  RetrieveFilesInfo info;
  info.list = GetList()->GetDocId();
  bool needsBody = false;
  for (int row = 0; row < rows->GetCount(); ++row) {
    const auto position = static_cast<long>(rows->GetItemData(row));
    info.entries.push_back(static_cast<std::uint32_t>(position));
    // One article with an incomplete body is enough to make the whole request need bodies.
    needsBody = needsBody || !GetList()->IsBodyComplete(position);
  }
  if (!info.entries.empty()) {
    // The flag shares the entry with the position and marks where the file's parts end, so it goes
    // on the bottom row.
    info.entries.back() |= RetrieveFilesInfo::kLastPart;
    // Taken before info is moved into the task, because the marks must be cleared again if the
    // task refuses the request.
    const SetN positions = info.GetArticleSet();
    GetList()->MarkWaiting(positions);
    if (!GetAttachmentTasks().QueueRetrieveFiles(info.list, needsBody, launch, std::move(info)))
      GetList()->ClearWaiting(positions);
  }
  CloseWindow(IDOK);
}

void SaveAttachmentDlg::Notify(WORD code, WORD, LPARAM value) {
  if (code != kNotifyReindexed || !GetHandle()) return;
  // The map is indexed by old position and gives the new one, negative when the article is gone.
  const auto& map = *reinterpret_cast<const BigArray<long>*>(value);
  int selected = rows->GetSelIndex();
  // Going from the bottom up, a deletion does not shift the rows still to be visited.
  for (int row = rows->GetCount() - 1; row >= 0; --row) {
    const long now = map.At(static_cast<long>(rows->GetItemData(row)));
    if (now >= 0) {
      rows->SetItemData(row, now);
      continue;
    }
    rows->DeleteString(row);
    // Removing a row above the selection shifts it up by one; removing the selected last row moves
    // it to the new last one. With rows 0 to 2 and row 2 selected, losing row 2 selects row 1, and
    // losing every row ends at -1.
    if (row < selected || selected >= rows->GetCount()) --selected;
  }
  rows->SetSelIndex(selected);
  CheckButtons();
}

void RunSaveAttachmentDlg(ArticleList& list, const SetN& selection) {
  SaveAttachmentDlg(GetMainWindow(), list, selection).RunModal();
}
