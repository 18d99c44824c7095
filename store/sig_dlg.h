// The Signatures dialog: adds, renames and deletes signatures, edits each one's text or points it
// at an existing text file, and chooses the default signature. OK saves the table and the
// default; Cancel leaves both as they were.
#pragma once

#include <string>

#include "store/signature_table.h"
#include "toolkit/f_dialog.h"

class FEdit;

class SigDlg : public FDialog {
 public:
  explicit SigDlg(TWindow* parent);

  void SetupWindow() override;

  void EvNameSelected();
  void EvFileNameChanged();
  void CmAdd();
  void CmRename();
  void CmDelete();
  void CmOk();

 protected:
  DECLARE_RESPONSE_TABLE(SigDlg);

 private:
  void UpdateControls();
  // Stores the edits into the current signature; false, after telling the user, when the file
  // name names no existing file.
  bool ApplyCurrent();
  void SetTextMode(int state);
  std::string NameAt(int list, int index) const;
  int FindName(int list, const std::string& name) const;
  // Adds to the default list with item data 1, keeping its selection on the same entry.
  void AddDefaultEntry(const std::string& name);
  void SelectCurrent(int index);

  SignatureTable table;
  int current = -1;
  FEdit* textEdit;
  FEdit* fileEdit;
};

// Command 4390: the dialog, modal over the parent.
void ShowSignaturesDialog(TWindow* parent);
