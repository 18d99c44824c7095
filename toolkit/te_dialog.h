// A framework dialog that runs task-modal: while it is up, every other enabled top-level window
// of the program is disabled, and exactly those are enabled again when it ends. It mirrors its
// controls in a transfer array and reads them back when it closes with OK.
#pragma once

#include <vector>

#include "platform/framework/dialog.h"
#include "toolkit/transfer_array.h"

struct TENUMINFO {
  WORD count = 0;
  HWND* next = nullptr;  // null while counting
};

// For EnumTaskWindows: collects the enabled top-level windows; always goes on.
BOOL ENUMERATEACTIVEWNDS(HWND window, LPARAM info);

class TEDialog : public TDialog {
 public:
  TEDialog(TWindow* parent, TResId resId, TModule* module = nullptr);

  // The loop's result, or -1 when the windows cannot be listed or the dialog cannot be made.
  int RunTaskModal();
  // Running: once CanClose agrees, the controls go into the array, then Destroy.
  void CloseWindow(int retVal = IDCANCEL) override;
  // Running: the listed windows are enabled again and the loop ends.
  void Destroy(int retVal = IDCANCEL) override;
  using TDialog::TransferData;
  // 1 writes the array into the controls, 0 reads the controls into the array.
  virtual void TransferData(int direction);

  TTransferArray& GetTransferArray() { return *transferArray; }

 protected:
  DECLARE_RESPONSE_TABLE(TEDialog);

 private:
  void CmHelp();

  bool running = false;
  std::vector<HWND> disabledWindows;  // ended by a null handle while running
  TTransferArray* transferArray;
  TTransferArray ownArray;
};
