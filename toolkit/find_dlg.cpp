/*
 * Keeps Find First and Find Next enabled while there is text and turns a click into a call of
 * Search. Typing reaches UpdateButtons through FEdit, whose EvChange handles the notification
 * first and then dispatches this dialog's table entry.
 */
#include "toolkit/find_dlg.h"

#include "foundation/app_services.h"
#include "platform/win/win_controls.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/f_edit.h"

namespace {

constexpr int kFindTemplate = 20609;
constexpr int kFindText = 101;
constexpr int kFindFirst = 102;
constexpr int kFindNext = 103;

}  // namespace

DEFINE_RESPONSE_TABLE(FindDlg, FDialog,
                      Response::ChildNotify<&FindDlg::UpdateButtons>(kFindText, EN_CHANGE),
                      Response::Command<&FindDlg::CmFindFirst>(kFindFirst),
                      Response::Command<&FindDlg::CmFindNext>(kFindNext))

FindDlg::FindDlg(const std::string& caption, const std::string& initialText, UINT textLimit)
    : FDialog(GetMainWindow(), kFindTemplate),
      edit(new FEdit(this, kFindText, false, false, textLimit)),
      initialText(initialText) {
  SetCaption(caption.c_str());
}

void FindDlg::SetupWindow() {
  FDialog::SetupWindow();
  edit->SetText(initialText.c_str());
  // Sets the starting state directly, also for an empty initial text.
  UpdateButtons();
}

void FindDlg::UpdateButtons() {
  // Blanks are something to look for.
  const bool any = !edit->GetText().empty();
  EnableDlgItem(HWindow, kFindFirst, any);
  EnableDlgItem(HWindow, kFindNext, any);
}

void FindDlg::DoFind(bool fromStart) {
  // Destroy ends the dialog without asking CanClose; a failed search changes nothing here.
  if (Search(fromStart, edit->GetText())) Destroy(IDOK);
}
