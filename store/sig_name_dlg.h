// The two small dialogs of the Signatures dialog: a new name, and a changed one.
#pragma once

#include <string>

#include "toolkit/f_dialog.h"

class FEdit;
class SignatureTable;

// Adds a signature without text under the typed name; the name is returned on OK.
class AddSigDlg : public FDialog {
 public:
  AddSigDlg(TWindow* parent, SignatureTable& table, std::string& name);
  void CmOk();

 protected:
  DECLARE_RESPONSE_TABLE(AddSigDlg);

 private:
  SignatureTable& table;
  std::string& name;
  FEdit* edit;
};

// Renames the signature; the old name becomes the new one on OK.
class RenameSigDlg : public FDialog {
 public:
  RenameSigDlg(TWindow* parent, SignatureTable& table, std::string& name);
  void SetupWindow() override;
  void CmOk();

 protected:
  DECLARE_RESPONSE_TABLE(RenameSigDlg);

 private:
  SignatureTable& table;
  std::string& name;
  FEdit* edit;
};

// Message 4754 with the name.
void ShowNameExists(HWND owner, const std::string& name);
