// The framework's common dialogs: a dialog object over a file or font dialog of the layer. The
// object takes over the dialog's window when it is made, so that its response table, its
// SetupWindow and the control objects of a program template work as in any dialog; OK and
// Cancel stay the common dialog's own. Common dialogs run modally only (Execute).
#pragma once

#include "platform/framework/dialog.h"

class TCommonDialog : public TDialog {
 public:
  TCommonDialog(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
  // Runs the dialog; answers IDOK or IDCANCEL.
  int Execute() override;
  // Common dialogs are not made modeless.
  bool Create() override { return false; }
  // Ends the dialog with the result, as its own OK and Cancel do.
  void Destroy(int retVal = IDCANCEL) override;

 protected:
  virtual int DoExecute() = 0;
  // The hook of the layer's dialog: binds the dialog's window to the object being executed.
  static LRESULT HookProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // Marks this object as the one whose dialog the next hook call binds.
  void BeginBinding();
  void CmOkCancel();
  const char* CDTitle = nullptr;
  DECLARE_RESPONSE_TABLE(TCommonDialog);
};
