// The compose window's body editor: the writable text editor in the article font and colours,
// with the editing popup menu on the right button.
#pragma once

#include <string>

#include "toolkit/big_edit.h"

class MsgEdit : public BigEdit {
 public:
  MsgEdit(TWindow* parent, int id, bool wordWrap, bool fixedFont, const std::string& spellingLanguage);

  // The appearance from the settings: wrap column, tab spacing, the fixed or variable article
  // font, the text and quoted-text colours and the quote markers.
  void ApplyAppearance(bool fixedFont);

 protected:
  void EvRButtonDown(WPARAM keys, LPARAM point);
  void EvRButtonUp(WPARAM keys, LPARAM point);
  DECLARE_RESPONSE_TABLE(MsgEdit);

 private:
  void ShowPopup(LPARAM point);
};
