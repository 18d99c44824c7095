// The framework's static control, and the base of its edit control: a text with a limit.
#pragma once

#include <string>

#include "platform/framework/control.h"

class TStatic : public TControl {
 public:
  // textLimit counts the terminating zero; 0 is no limit.
  TStatic(TWindow* parent, int id, const char* title, int x, int y, int w, int h, UINT textLimit = 0,
          TModule* module = nullptr);
  TStatic(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);

  const char* GetClassName() override;
  int GetTextLen() const { return GetWindowTextLength(); }
  // Copies at most maxChars - 1 bytes and a zero; answers the bytes copied.
  int GetText(char* buffer, int maxChars) const { return GetWindowText(buffer, maxChars); }
  std::string GetText() const;
  void SetText(const char* text);
  void Clear() { SetText(""); }
  // The text in a buffer of TextLimit bytes (its length plus one when there is no limit).
  UINT Transfer(void* buffer, TTransferDirection direction) override;

  UINT TextLimit;
};
