// The Find dialog of a text editor: the last text searched for as its initial text, and a
// search that selects what it finds in the editor.
#pragma once

#include "toolkit/find_dlg.h"

class BigEdit;

class BigEditFindDlg : public FindDlg {
 public:
  explicit BigEditFindDlg(BigEdit& editor);

 protected:
  bool Search(bool fromStart, const std::string& text) override;

 private:
  BigEdit& editor;
};
