/*
 * Runs a dialog modally under a script and simulates typing into it. Run publishes itself in gRun,
 * where the static Proc finds it; Proc starts the time limit, launches the script by a posted
 * message and records the commands that arrive. Commands pile up over several runs until they are
 * cleared.
 */
#include "tests/support/dialog_run.h"

#include <cctype>

#include "platform/win/input_test_hook.h"

namespace {
constexpr UINT kStartScript = WM_USER + 77;
constexpr UINT kLimitTimer = 77;
DialogRun* gRun = nullptr;
}  // namespace

int DialogRun::Run(const DialogTemplate& t, std::function<void(HWND)> script, HWND owner, int limitMs) {
  script_ = std::move(script);
  // The previous run is restored afterwards, so a script may run a second dialog inside the first.
  DialogRun* saved = gRun;
  gRun = this;
  // The time limit travels as the init parameter and reaches Proc as the lParam of WM_INITDIALOG.
  int result = DialogBoxIndirectParam(nullptr, t, owner, &DialogRun::Proc, limitMs);
  gRun = saved;
  return result;
}

std::vector<int> DialogRun::IdsWithCode(UINT code) const {
  std::vector<int> ids;
  for (const DialogCommand& c : commands_)
    if (c.code == code) ids.push_back(c.id);
  return ids;
}

LRESULT DialogRun::Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  DialogRun* run = gRun;
  // The test's hook comes before the switch, so a command it handles is not recorded and does not
  // end the dialog.
  if (run && run->onMessage) {
    run->messageResult = TRUE;
    if (run->onMessage(dialog, msg, wParam, lParam)) return run->messageResult;
  }
  switch (msg) {
    case WM_INITDIALOG:
      SetTimer(dialog, kLimitTimer, static_cast<UINT>(lParam), nullptr);
      // Posted rather than called, so the script starts only after initialization has returned.
      PostMessage(dialog, kStartScript, 0, 0);
      return TRUE;
    case kStartScript:
      if (run && run->script_) run->script_(dialog);
      return TRUE;
    case WM_TIMER:
      if (wParam != kLimitTimer) return FALSE;
      EndDialog(dialog, -2);
      return TRUE;
    case WM_COMMAND: {
      int id = LOWORD(static_cast<DWORD>(wParam));
      UINT code = HIWORD(static_cast<DWORD>(wParam));
      if (run) run->commands_.push_back({id, code});
      if (run && run->endOnCommand_ && (id == IDOK || id == IDCANCEL) && code == BN_CLICKED) EndDialog(dialog, id);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

void Settle() {
  for (int i = 0; i < 3; ++i) PumpWaitingMessages();
}

void Type(int virtualKey, UINT modifiers) {
  SimulateKeyStroke(virtualKey, modifiers);
  Settle();
}

void TypeText(const char* ascii) {
  for (const char* p = ascii; *p; ++p) {
    char c = *p;
    // Letter keys have the codes of the capitals, so case is carried by Shift: 'a' is key 'A'
    // alone, 'A' the same key with Shift. Characters outside the branches here are skipped.
    if (std::isalpha(static_cast<unsigned char>(c)))
      Type(std::toupper(static_cast<unsigned char>(c)), std::isupper(static_cast<unsigned char>(c)) ? KEY_SHIFT : 0);
    else if (c == ' ')
      Type(VK_SPACE);
    else if (std::isdigit(static_cast<unsigned char>(c)))
      Type(c);
    else if (c == '.')
      Type(VK_OEM_PERIOD);
  }
}
