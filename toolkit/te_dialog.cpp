/*
 * Runs a dialog with a message loop of its own while the task's other windows are disabled.
 * RunTaskModal lists those windows in two passes, one to count and one to store, then creates the
 * dialog, disables the list and enters the loop. CloseWindow checks and saves the data before
 * Destroy, which enables the windows and ends the loop. The running flag sends both to the plain
 * framework behaviour when no such loop is active.
 */
#include "toolkit/te_dialog.h"

#include "foundation/resource_string.h"
#include "platform/win/win_message_box.h"
#include "platform/win/win_message_queue.h"
#include "platform/win/win_position.h"
#include "platform/win/win_window.h"

namespace {

constexpr UINT kHelpButton = 20;
constexpr UINT kHelpContents = 4429;
constexpr UINT kNoHelpText = 29998;
constexpr UINT kNoHelpCaption = 29999;

}  // namespace

DEFINE_RESPONSE_TABLE(TEDialog, TDialog,
                      Response::Command<&TEDialog::CmHelp>(kHelpButton),
                      Response::Command<&TEDialog::CmHelp>(kHelpContents))

BOOL ENUMERATEACTIVEWNDS(HWND window, LPARAM lParam) {
  auto* info = reinterpret_cast<TENUMINFO*>(lParam);
  if ((GetWindowLong(window, GWL_STYLE) & WS_CHILD) || !IsWindowEnabled(window)) return TRUE;
  // One callback serves both passes: a null next counts, any other stores the handle and advances.
  if (info->next)
    *info->next++ = window;
  else
    ++info->count;
  return TRUE;
}

// Only the address of ownArray is taken here, since that member is constructed after
// transferArray.
TEDialog::TEDialog(TWindow* parent, TResId resId, TModule* module)
    : TDialog(parent, resId, module), transferArray(&ownArray) {}

int TEDialog::RunTaskModal() {
  TENUMINFO counting;
  if (!EnumTaskWindows(GetCurrentTask(), ENUMERATEACTIVEWNDS, reinterpret_cast<LPARAM>(&counting))) return -1;
  // The extra slot keeps data() from being null when the count is 0; a null next would make the
  // second pass count instead of store.
  std::vector<HWND> windows(counting.count + 1u, nullptr);
  TENUMINFO filling;
  filling.next = windows.data();
  EnumTaskWindows(GetCurrentTask(), ENUMERATEACTIVEWNDS, reinterpret_cast<LPARAM>(&filling));
  // A window that appeared between the two passes is left alone rather than written past the end.
  windows.resize(std::min<std::size_t>(static_cast<std::size_t>(filling.next - windows.data()), counting.count));
  windows.push_back(nullptr);
  disabledWindows = std::move(windows);
  // Creating the dialog after the listing keeps it out of the list, and a failure here leaves no
  // window disabled.
  if (!Create()) return -1;
  ::ShowWindow(HWindow, SW_SHOW);
  running = true;
  for (HWND w : disabledWindows)
    if (w) ::EnableWindow(w, FALSE);
  return RunMessageLoop();
}

void TEDialog::CloseWindow(int retVal) {
  if (!running) {
    TDialog::CloseWindow(retVal);
    return;
  }
  if (!CanClose()) return;
  // The controls must be read while they still exist, so before Destroy.
  TransferData(0);
  Destroy(retVal);
}

void TEDialog::Destroy(int retVal) {
  if (running) {
    // The other windows are enabled before the dialog goes, so that the system can activate one of
    // them; IsWindow skips those closed meanwhile.
    for (HWND w : disabledWindows)
      if (w && ::IsWindow(w)) ::EnableWindow(w, TRUE);
    disabledWindows.clear();
    running = false;
    EndMessageLoop(retVal);
  }
  TDialog::Destroy(retVal);
}

void TEDialog::TransferData(int direction) { transferArray->Transfer(*this, direction); }

void TEDialog::CmHelp() {
  MessageBox(ResourceString(kNoHelpText).c_str(), ResourceString(kNoHelpCaption).c_str(), MB_OK);
}
