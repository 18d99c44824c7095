// The base of the program's dialogs: a default parent when none is given, a caption that can
// carry the product word ("%s Setup"), centring over the parent kept on the screen, help on F1
// and on the Help button (command 20), and a modal loop of its own.
#pragma once

#include <cstdint>

#include "platform/framework/dialog.h"

class FDialog : public TDialog {
 public:
  // A null parent takes GetDefaultDialogParent(); the help id is the template id.
  FDialog(TWindow* parent, TResId resId, TModule* module = nullptr);
  FDialog(TWindow* parent, TResId resId, TModule* module, std::uint16_t helpId);

  // Creates the dialog, runs a loop for it with its parent disabled and destroys it: the result
  // that ended the loop, or -1 when the dialog could not be created.
  int RunModal();

  // The framework's set-up, then the caption's product word and the centring.
  void SetupWindow() override;
  void CenterWindow();
  // The same centring for a dialog of another kind (a common dialog).
  static void CenterOverParent(TWindow& window);
  // Inside RunModal: ends the loop with the result once CanClose agrees.
  void CloseWindow(int retVal = IDCANCEL) override;
  // Inside RunModal: ends the loop with the result.
  void Destroy(int retVal = IDCANCEL) override;
  // F1 opens the help topic and is consumed.
  bool PreProcessMsg(MSG& msg) override;

  void ShowHelp();
  // 0: no help.
  virtual std::uint16_t GetHelpId() const { return helpId; }
  bool IsRunning() const { return running; }

 protected:
  DECLARE_RESPONSE_TABLE(FDialog);

 private:
  bool running = false;
  std::uint16_t helpId;
};
