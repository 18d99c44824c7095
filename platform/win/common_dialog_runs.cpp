/*
 * Records the common dialogs that are shown and, when headless, works them with queued actions
 * instead of a user. Showing a dialog posts a callback that takes one action from the queue and
 * posts itself again while the dialog stays up; with the queue empty, the dialog is cancelled.
 * Actions must therefore be queued before the callback runs, in the order the dialogs will need
 * them. The queue, the record, the handler and the last error are shared by the whole process.
 */
#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <utility>

#include "platform/win/common_dialog_internal.h"
#include "platform/win/common_dialog_templates.h"
#include "platform/win/dialog_internal.h"
#include "platform/win/dialog_texts.h"
#include "platform/win/message_queue_internal.h"
#include "platform/win/platform_init.h"
#include "platform/win/text_case.h"

namespace {

struct Runs {
  std::deque<CommonDialogAction> actions;
  std::vector<ShownCommonDialog> shown;
  UnexpectedCommonDialogHandler unexpected = nullptr;
  DWORD error = 0;
};

Runs& TheRuns() {
  static Runs runs;
  return runs;
}

void RunNextAction(HWND dialog) {
  // The dialog may have been destroyed between the posting of this callback and its run.
  if (!IsWindow(dialog)) return;
  Runs& runs = TheRuns();
  if (runs.actions.empty()) {
    // The search starts at the newest record, so a window handle that was used before finds its
    // latest dialog.
    auto it = std::find_if(runs.shown.rbegin(), runs.shown.rend(), [dialog](const ShownCommonDialog& s) { return s.dialog == dialog; });
    if (runs.unexpected && it != runs.shown.rend()) runs.unexpected(*it);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    return;
  }
  // The action leaves the queue before it runs, because it may open another dialog whose own run
  // then has to take the following action.
  CommonDialogAction action = std::move(runs.actions.front());
  runs.actions.pop_front();
  action(dialog);
  // A dialog that is still up (the action left it open, or a check refused) takes the next one.
  DialogState* state = DialogStateOf(dialog);
  // If the only queued action is refused by the dialog, this next run finds the queue empty,
  // reports the dialog to the handler and cancels it.
  if (IsWindow(dialog) && state && !state->ended) PostCallback([dialog] { RunNextAction(dialog); });
}

void PressOk(HWND dialog) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

}  // namespace

UINT RegisterWindowMessage(LPCSTR name) {
  static std::map<std::string, UINT> names;
  if (!name || !*name) return 0;
  // The number is worked out before the insertion: the first name gets 0xC000, the second 0xC001.
  // A known name, in either case, keeps its first number, as emplace then adds nothing.
  auto [it, added] = names.emplace(AnsiUpperCopy(name), static_cast<UINT>(0xC000 + names.size()));
  return it->second;
}

void StartCommonDialogRun(const ShownCommonDialog& shown) {
  TheRuns().shown.push_back(shown);
  if (!IsHeadless()) return;
  HWND dialog = shown.dialog;
  PostCallback([dialog] { RunNextAction(dialog); });
}

void SetCommonDialogError(DWORD error) { TheRuns().error = error; }

DWORD CommDlgExtendedError() { return TheRuns().error; }

int CommonDialogMessage(HWND dialog, unsigned textId, const std::string& value, UINT style) {
  std::string pattern = DialogText(textId);
  // With one %s in the pattern the result is two characters shorter than pattern and value
  // together, so it fits.
  std::string text(pattern.size() + value.size() + 16, '\0');
  int n = std::snprintf(text.data(), text.size(), pattern.c_str(), value.c_str());
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  char caption[128];
  GetWindowText(dialog, caption, sizeof caption);
  return MessageBox(dialog, text.c_str(), caption, style);
}

void QueueCommonDialogAction(CommonDialogAction action) { TheRuns().actions.push_back(std::move(action)); }

CommonDialogAction ChooseFileAction(std::string path, int filterIndex) {
  return [path, filterIndex](HWND dialog) {
    if (filterIndex >= 0) {
      HWND types = GetDlgItem(dialog, kFileTypeCombo);
      // The custom type, when there is one, is the first entry.
      bool custom = SendMessage(types, CB_GETITEMDATA, 0, 0) == 0;
      int entry = custom ? filterIndex : filterIndex - 1;
      SendMessage(types, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
      // CB_SETCURSEL sends no notification, so the dialog is told of the change here as if the
      // user had made it.
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kFileTypeCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(types));
    }
    SetDlgItemText(dialog, kFileNameEdit, path.c_str());
    PressOk(dialog);
  };
}

CommonDialogAction ChooseFontAction(std::string face, int points, bool bold, bool italic) {
  return [face, points, bold, italic](HWND dialog) {
    SetDlgItemText(dialog, kFaceCombo, face.c_str());
    unsigned style = bold && italic ? IDS_FONT_BOLD_ITALIC : bold ? IDS_FONT_BOLD : italic ? IDS_FONT_ITALIC : IDS_FONT_REGULAR;
    SetDlgItemText(dialog, kStyleCombo, DialogText(style).c_str());
    SetDlgItemInt(dialog, kSizeCombo, static_cast<UINT>(points), FALSE);
    PressOk(dialog);
  };
}

CommonDialogAction CancelDialogAction() {
  return [](HWND dialog) {
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
  };
}

// The reference is to the live record: a later dialog may move its elements and ResetCommonDialogs
// empties it.
const std::vector<ShownCommonDialog>& ShownCommonDialogs() { return TheRuns().shown; }

int QueuedCommonDialogActions() { return static_cast<int>(TheRuns().actions.size()); }

// The handler and the last error stay as they are.
void ResetCommonDialogs() {
  TheRuns().actions.clear();
  TheRuns().shown.clear();
}

// Returns the previous handler so that the caller can put it back.
UnexpectedCommonDialogHandler SetUnexpectedCommonDialogHandler(UnexpectedCommonDialogHandler handler) {
  return std::exchange(TheRuns().unexpected, handler);
}
