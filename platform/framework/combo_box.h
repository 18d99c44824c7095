// The framework's combo box: a list (as TListBox has it) with an edit or a shown choice.
#pragma once

#include <string>

#include "platform/framework/list_box.h"

class TComboBox : public TListBox {
 public:
  // style: CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST and further CBS_ bits.
  TComboBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style, UINT textLimit = 0,
            TModule* module = nullptr);
  TComboBox(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);
  const char* GetClassName() override;
  // Limits the edit to TextLimit - 1 bytes.
  void SetupWindow() override;

  int GetTextLen() const { return GetWindowTextLength(); }
  int GetText(char* buffer, int maxChars) const { return GetWindowText(buffer, maxChars); }
  std::string GetText() const;
  void SetText(const char* text);
  void Clear() { SetText(""); }
  void GetEditSel(int& start, int& end) const;
  void SetEditSel(int start, int end) const;
  void ShowList(bool show = true) const { SendMessage(CB_SHOWDROPDOWN, show); }
  void HideList() const { ShowList(false); }
  bool GetDroppedState() const { return SendMessage(CB_GETDROPPEDSTATE) != 0; }
  void GetDroppedControlRect(TRect& rect) const { SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rect)); }

  UINT TextLimit;
};
