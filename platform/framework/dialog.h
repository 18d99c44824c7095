// The framework's dialog: a window made from a dialog template, run modally (Execute: a nested
// loop with only the parent disabled, answering the result that ends it) or modeless (Create).
// SetupWindow runs when the controls exist (WM_INITDIALOG), binds the control objects made with
// the template's ids and fills them from the transfer buffer.
#pragma once

#include "platform/framework/control.h"
#include "platform/framework/res_id.h"
#include "platform/framework/window.h"

class TDialog : public TWindow {
 public:
  TDialog(TWindow* parent, TResId resId, TModule* module = nullptr);
  ~TDialog() override;

  // Makes the dialog, runs it modally and destroys its window; answers the result of the close
  // (IDOK, IDCANCEL or what the program passed), -1 when the dialog could not be made.
  virtual int Execute();
  // Makes the dialog modeless; it shows itself when its template says WS_VISIBLE.
  bool Create() override;
  void SetupWindow() override;
  // When every child agrees: the controls go into the transfer buffer, then Destroy.
  void CloseWindow(int retVal = IDCANCEL) override;
  // Running modally: ends the loop with the result. Otherwise destroys the window.
  void Destroy(int retVal = IDCANCEL) override;
  // The window's accelerators, then the dialog manager's keys.
  bool PreProcessMsg(MSG& msg) override;
  // WM_INITDIALOG: SetupWindow; true lets the dialog manager focus the first tab stop.
  virtual bool EvInitDialog(HWND focus);
  // Moves the values between the controls and TransferBuffer.
  virtual void TransferData(TTransferDirection direction);

  bool IsModal() const { return Modal; }
  TResId GetResId() const { return ResId; }
  void SetCaption(const char* title);

  void CmOk();
  void CmCancel();
  void EvClose();

  void* TransferBuffer = nullptr;

 protected:
  DECLARE_RESPONSE_TABLE(TDialog);

 private:
  static LRESULT DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  TControl* ControlWithId(UINT id) const;
  LRESULT EvDrawItem(WPARAM wParam, LPARAM lParam);
  LRESULT EvMeasureItem(WPARAM wParam, LPARAM lParam);
  LRESULT EvCompareItem(WPARAM wParam, LPARAM lParam);
  LRESULT EvDeleteItem(WPARAM wParam, LPARAM lParam);

  TResId ResId;
  bool Modal = false;
  bool HasCaption = false;
};
