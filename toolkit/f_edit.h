// The program's edit control: with the required flag the dialog's OK button is enabled only
// while the text is not empty; with the trim flag the text is read without leading and
// trailing blanks, tabs, CRs and LFs; the text is validated when the dialog closes.
#pragma once

#include <string>

#include "platform/framework/edit.h"

class FEdit : public TEdit {
 public:
  // textLimit counts the terminating zero; 0 is no limit.
  FEdit(TWindow* parent, int resourceId, bool required, bool trim, UINT textLimit = 0, TModule* module = nullptr);

  using TEdit::GetText;
  std::string GetText() const;
  void SetText(const char* text);
  void UpdateOkButton();

  void SetupWindow() override;
  // A refused text keeps the dialog open with the focus here.
  bool CanClose() override;
  // Whether the text is acceptable; may say why not.
  virtual bool ValidateText() { return true; }

 protected:
  void EvChange();
  DECLARE_RESPONSE_TABLE(FEdit);

 private:
  bool required;
  bool trim;
};
