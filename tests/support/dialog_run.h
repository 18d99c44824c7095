// Running a dialog from a test: the dialog runs modally in its own loop, a script works it once
// it is up, and every WM_COMMAND that reaches it is recorded. Bounded in time.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/dialog_template.h"
#include "platform/win/windows.h"

struct DialogCommand {
  int id;
  UINT code;
  bool operator==(const DialogCommand&) const = default;
};

class DialogRun {
 public:
  // IDOK and IDCANCEL end the dialog with their id unless endOnCommand is false.
  explicit DialogRun(bool endOnCommand = true) : endOnCommand_(endOnCommand) {}
  // Answers the dialog's result, or -2 when the script left it open past the time limit.
  int Run(const DialogTemplate& t, std::function<void(HWND dialog)> script, HWND owner = nullptr, int limitMs = 5000);
  const std::vector<DialogCommand>& Commands() const { return commands_; }
  // The notifications with that code, by control id, in arrival order.
  std::vector<int> IdsWithCode(UINT code) const;
  void ClearCommands() { commands_.clear(); }
  // Messages the dialog procedure sees before the run handles them; true when handled, and then
  // the procedure answers messageResult (a brush for WM_CTLCOLOR...).
  std::function<bool(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)> onMessage;
  LRESULT messageResult = TRUE;

 private:
  static LRESULT Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  bool endOnCommand_;
  std::function<void(HWND)> script_;
  std::vector<DialogCommand> commands_;
};

// Handles every waiting message and the characters that keys gave.
void Settle();
// A key typed as the user types it, then settled.
void Type(int virtualKey, UINT modifiers = 0);
void TypeText(const char* ascii);
