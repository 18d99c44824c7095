// The task manager's three dialogs: the password prompt of a server login, the notice shown
// while WinSock is loaded, and the online error report with its optional question whether the
// remaining tasks are to be stopped. The dialog toolkit's versions plug in here
// (TaskMgr::SetDialogs); without them no password is asked and errors are only logged.
#pragma once

#include <string>

#include "platform/win/windows.h"

// What a password prompt is about: its caption and the settings of the account.
struct PasswordDescriptor {
  WORD captionId;
  WORD saveFlagSetting;
  WORD passwordSetting;
  WORD userSetting;
};

class ConnectionDialogs {
 public:
  virtual ~ConnectionDialogs() = default;

  // The password dialog, run modally: true when it ended with OK, with the text typed. When its
  // "remember" box was checked it has stored the password (scrambled) and set the save flag.
  virtual bool RunPasswordDlg(const PasswordDescriptor& descriptor, std::string& password) = 0;
  // The error report, run modally, with the stop question when asked: the id of the button that
  // closed it (1 for OK or Yes).
  virtual int RunTaskErrorDlg(const std::string& when, const std::string& reason, bool ask) = 0;
  // The notice while WinSock is loaded: opened modeless over the program's active window,
  // closed when loading ends, and shown again when the program is activated while it is up but
  // its window is gone.
  virtual void OpenConnectDlg() = 0;
  virtual void CloseConnectDlg() = 0;
  virtual void RestoreConnectDlg() = 0;
};
