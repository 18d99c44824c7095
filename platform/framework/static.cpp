/*
 * Wraps the system's static text control and moves its text between the window, a std::string and
 * a transfer buffer. Writing goes through SetCaption, so the Title kept by the window follows.
 */
#include "platform/framework/static.h"

#include <cstring>

TStatic::TStatic(TWindow* parent, int id, const char* title, int x, int y, int w, int h, UINT textLimit,
                 TModule* module)
    : TControl(parent, id, title, x, y, w, h, module), TextLimit(textLimit) {
  Attr.Style = WS_CHILD | WS_VISIBLE | SS_LEFT;
}

TStatic::TStatic(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TControl(parent, resourceId, module), TextLimit(textLimit) {
  DisableTransfer();
}

const char* TStatic::GetClassName() { return "STATIC"; }

std::string TStatic::GetText() const {
  // The call needs room for the terminating zero: for "abc" it gets 4 bytes, answers 3, and resize
  // drops the zero.
  std::string text(static_cast<std::size_t>(GetTextLen()) + 1, '\0');
  int n = GetText(text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

void TStatic::SetText(const char* text) { SetCaption(text); }

UINT TStatic::Transfer(void* buffer, TTransferDirection direction) {
  UINT size = TextLimit ? TextLimit : static_cast<UINT>(GetTextLen()) + 1;
  if (!buffer && direction != tdSizeData) return 0;
  auto* text = static_cast<char*>(buffer);
  if (direction == tdGetData) {
    GetText(text, static_cast<int>(size));
  } else if (direction == tdSetData) {
    // strnlen stops at size, so a full buffer without a terminating zero is still read within its
    // bounds.
    std::string copy(text, strnlen(text, size));
    SetText(copy.c_str());
  }
  return size;
}
