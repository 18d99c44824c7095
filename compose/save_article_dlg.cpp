/*
 * Runs the controls that the save dialog adds below the file name and keeps their state in the
 * settings. SetupWindow fills them from the stored SaveFormat, EnableEdits follows the radio
 * buttons, and EvFileNameOK reads everything back and stores it once the file name is accepted.
 */
#include "compose/save_article_dlg.h"

#include <sys/stat.h>

#include "foundation/message_box.h"
#include "toolkit/dialog_helpers.h"

namespace {

constexpr int kTemplate = 20605;
constexpr int kNoFields = 101;
constexpr int kSelectedFields = 102;
constexpr int kAllFields = 103;
constexpr int kAppend = 104;
constexpr int kMailbox = 105;
constexpr int kCustomSeparator = 106;
constexpr int kNoSeparator = 107;
constexpr int kFieldListEdit = 108;
constexpr int kSeparatorEdit = 109;
constexpr UINT kEditLimit = 200;
constexpr UINT kReplaceQuestion = 4721;

// The order matters: the index of a button in its array is the value kept in SaveFormat, so
// reordering either array changes the meaning of stored settings.
constexpr int kSeparatorButtons[] = {kMailbox, kCustomSeparator, kNoSeparator};
constexpr int kFieldButtons[] = {kNoFields, kSelectedFields, kAllFields};

int CheckedIndex(HWND dialog, const int (&buttons)[3], int fallback) {
  for (int i = 0; i < 3; ++i)
    if (IsDlgItemChecked(dialog, buttons[i])) return i;
  return fallback;
}

}  // namespace

// All six radio buttons lead to EnableEdits, because choosing one button of a group also unchecks
// the one whose edit was enabled.
DEFINE_RESPONSE_TABLE(SaveArticleDlg, FFileSaveDialog,
                      Response::Command<&SaveArticleDlg::EnableEdits>(kNoFields),
                      Response::Command<&SaveArticleDlg::EnableEdits>(kSelectedFields),
                      Response::Command<&SaveArticleDlg::EnableEdits>(kAllFields),
                      Response::Command<&SaveArticleDlg::EnableEdits>(kMailbox),
                      Response::Command<&SaveArticleDlg::EnableEdits>(kCustomSeparator),
                      Response::Command<&SaveArticleDlg::EnableEdits>(kNoSeparator))

bool SaveWouldReplace(const char* path, bool append) {
  struct stat st{};
  // Only a regular file counts; a directory, a missing path or a failing stat gives false. With
  // append the disk is not looked at.
  return !append && path && ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

SaveArticleDlg::SaveArticleDlg(TWindow* parent, FileDlgData& data) : FFileSaveDialog(parent, kTemplate, data) {}

void SaveArticleDlg::SetupWindow() {
  FFileSaveDialog::SetupWindow();
  const SaveFormat format = SaveFormat::FromSettings();
  CheckDlgItem(HWindow, kAppend, format.append);
  // A stored value outside 0 to 2 would index past the button arrays; it falls back to the mailbox
  // separator here and to the selected fields below.
  const int separator = format.separator >= 0 && format.separator < 3 ? format.separator : 0;
  const int fields = format.fields >= 0 && format.fields < 3 ? format.fields : 1;
  CheckDlgItem(HWindow, kSeparatorButtons[separator], true);
  CheckDlgItem(HWindow, kFieldButtons[fields], true);
  SetDlgItemLimitedText(HWindow, kSeparatorEdit, format.separatorText.c_str(), kEditLimit);
  SetDlgItemLimitedText(HWindow, kFieldListEdit, format.fieldList.c_str(), kEditLimit);
  // Comes after the buttons are checked, since it reads their state.
  EnableEdits();
}

void SaveArticleDlg::EnableEdits() {
  EnableDlgItem(HWindow, kSeparatorEdit, IsDlgItemChecked(HWindow, kCustomSeparator));
  EnableDlgItem(HWindow, kFieldListEdit, IsDlgItemChecked(HWindow, kSelectedFields));
}

SaveFormat SaveArticleDlg::ReadControls() const {
  SaveFormat format;
  format.append = IsDlgItemChecked(HWindow, kAppend);
  format.separator = CheckedIndex(HWindow, kSeparatorButtons, SaveFormat::kMailbox);
  format.fields = CheckedIndex(HWindow, kFieldButtons, SaveFormat::kSelectedFields);
  // Both edits are read even when disabled, so their text is remembered while another button is
  // chosen.
  format.separatorText = GetDlgItemString(HWindow, kSeparatorEdit);
  format.fieldList = GetDlgItemString(HWindow, kFieldListEdit);
  return format;
}

bool SaveArticleDlg::EvFileNameOK() {
  // The controls are read before the question because the Append box as it stands now, not the
  // stored setting, decides whether a file would be replaced.
  const SaveFormat format = ReadControls();
  // No is the default button, so a hasty Enter does not replace the file. It returns before Store,
  // leaving the settings untouched.
  if (SaveWouldReplace(ofn.lpstrFile, format.append) &&
      ResourceMessageBox(MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION, 0, 0, kReplaceQuestion, ofn.lpstrFile) != IDYES)
    return false;
  format.Store();
  return true;
}
