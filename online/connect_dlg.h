// The notice shown while WinSock is loaded: modeless over the program's active window, which
// it disables; the user cannot close it.
#pragma once

#include "toolkit/f_dialog.h"

class ConnectDlg : public FDialog {
 public:
  explicit ConnectDlg(TWindow* parent);

  // Creates the window and disables the parent.
  void Open();
  // When the window still exists: enables the parent and destroys the window.
  void Close();

 protected:
  DECLARE_RESPONSE_TABLE(ConnectDlg);

 private:
  void EvClose() {}
};
