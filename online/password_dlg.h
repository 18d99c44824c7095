// The password prompt of a server login: the text typed, and the choice to remember it
// (stored scrambled) between sessions.
#pragma once

#include <string>

#include "online/connection_dialogs.h"
#include "toolkit/f_dialog.h"

class PasswordDlg : public FDialog {
 public:
  PasswordDlg(TWindow* parent, const PasswordDescriptor& descriptor);

  // On OK: takes the text typed and, when the box is checked, remembers it.
  bool CanClose() override;
  const std::string& GetPassword() const { return password; }

 private:
  PasswordDescriptor descriptor;
  std::string password;
};
