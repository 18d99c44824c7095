// The question "may this command run now, and how does it look?" that the framework asks the
// command's handlers before it shows a menu or a tool bar; each kind of command source derives
// its own enabler.
#pragma once

#include "platform/win/windows.h"

class TCommandEnabler {
 public:
  enum { Unchecked = 0, Checked = 1, Indeterminate = 2 };

  explicit TCommandEnabler(UINT id, HWND receiver = nullptr) : Id(id), HWndReceiver(receiver) {}
  virtual ~TCommandEnabler() = default;

  UINT GetId() const { return Id; }
  HWND GetReceiver() const { return HWndReceiver; }
  // Answering at all marks the question as handled.
  virtual void Enable(bool enable = true) {
    Enabled = enable;
    Handled = true;
  }
  virtual void SetText(const char*) {}
  virtual void SetCheck(int state) { CheckState = state; }
  bool GetHandled() const { return Handled; }
  bool IsEnabled() const { return Enabled; }
  int GetCheck() const { return CheckState; }

 protected:
  UINT Id;
  HWND HWndReceiver;
  bool Handled = false;
  bool Enabled = false;
  int CheckState = Unchecked;
};
