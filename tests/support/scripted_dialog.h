// Running the program's dialogs modally from a test: the script runs once the dialog's loop
// has started, and a guard timer ends a dialog that the script left open with -2.
#pragma once

#include <functional>

#include "platform/win/win_message_queue.h"
#include "platform/win/win_messages.h"
#include "platform/win/win_timer.h"

template <class Base>
class Scripted : public Base {
 public:
  using Base::Base;
  std::function<void(Scripted&)> script;

  void SetupWindow() override {
    Base::SetupWindow();
    this->PostMessage(kScriptMessage);
    this->SetTimer(kGuardTimer, 5000);
  }

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == kScriptMessage) {
      if (script) script(*this);
      return 0;
    }
    if (msg == WM_TIMER && wParam == kGuardTimer) {
      this->KillTimer(kGuardTimer);
      this->Destroy(-2);
      return 0;
    }
    return Base::WindowProc(msg, wParam, lParam);
  }

 private:
  static constexpr UINT kScriptMessage = WM_USER + 0x7F00;
  static constexpr UINT kGuardTimer = 0x7F00;
};

// A click on a dialog's button, as the button reports it.
void PressButton(HWND dialog, int id);

// For a dialog that the code under test makes and runs itself: the script gets the first
// visible and enabled dialog window (with that caption, when one is given) once one is up (within
// two seconds; else it is not run).
void OnNextDialog(std::function<void(HWND dialog)> script, const char* caption = nullptr);
