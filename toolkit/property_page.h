// One page of a property dialog: a child dialog of its own template that lives in the dialog's
// tab control. The tab control asks it whether it may be left and has it apply its data; its OK
// and Cancel commands go to the dialog, and its Alt mnemonics reach the tabs and the dialog's
// buttons too.
#pragma once

#include <cstdint>

#include "toolkit/f_dialog.h"

class TPropertyDialog;
class TPropertyTab;

class TPropertyPage : public FDialog {
 public:
  TPropertyPage(TResId resId, TModule* module = nullptr);
  TPropertyPage(TWindow* parent, TResId resId, TModule* module = nullptr);

  // -1: this page.
  virtual void SelectPage(int index = -1);
  virtual void NextPage();
  virtual void PreviousPage();
  // Called each time the page has become current.
  virtual void PageSelected() {}
  // The page's CanClose; a refusal remembers the control that then has the focus.
  virtual bool CanDeactivate();
  // After a refusal: the page becomes current with the focus on the control that refused.
  virtual void Activate();
  // The controls into the transfer data; false keeps the dialog open.
  virtual bool ApplyData();

  void SetPageEnabled(int index, std::uint16_t state);
  bool IsPageEnabled(int index) const;
  // A message box owned by the first captioned window up from the page's dialog.
  int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK) const;
  TWindow* GetCaptionWindow() const;

  // An Alt mnemonic (upper case) tried on the tabs, then on the controls of the second window
  // (this page when null); true when something took it.
  bool HandleMnemonic(char key, TWindow* second);

  // Alt mnemonics that no control of the page has go on to the tabs and the dialog.
  bool PreProcessMsg(MSG& msg) override;

  void AttachToDialog(TPropertyDialog* owner, int entryIndex);
  TPropertyDialog* GetDialog() const { return dialog; }
  int GetIndex() const { return index; }

 protected:
  void EvDialogCommand(UINT id);
  DECLARE_RESPONSE_TABLE(TPropertyPage);

 private:
  TPropertyTab* Tabs() const;

  std::int16_t index = 0;
  HWND rememberedFocus = nullptr;
  TPropertyDialog* dialog = nullptr;
};
