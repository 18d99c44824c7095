// The base of the program's Find dialogs: one text field and the buttons Find First and Find
// Next over the main window. A derived dialog does the search itself and selects what it found;
// a search that finds something ends the dialog with IDOK, one that does not keeps it open.
#pragma once

#include <string>

#include "toolkit/f_dialog.h"

class FEdit;

class FindDlg : public FDialog {
 public:
  FindDlg(const std::string& caption, const std::string& initialText, UINT textLimit);

  void SetupWindow() override;

 protected:
  // From the start of the text or from the current position; true when found.
  virtual bool Search(bool fromStart, const std::string& text) = 0;
  DECLARE_RESPONSE_TABLE(FindDlg);

 private:
  void UpdateButtons();
  void DoFind(bool fromStart);
  void CmFindFirst() { DoFind(true); }
  void CmFindNext() { DoFind(false); }

  FEdit* edit;
  std::string initialText;
};
