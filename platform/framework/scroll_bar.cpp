/*
 * Builds a scroll bar control from explicit geometry or from a dialog resource, and carries its
 * position to and from a transfer buffer.
 */
#include "platform/framework/scroll_bar.h"

#include <cstring>

TScrollBar::TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool isHScrollBar, TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module) {
  Attr.Style = WS_CHILD | WS_VISIBLE | (isHScrollBar ? SBS_HORZ : SBS_VERT);
}

TScrollBar::TScrollBar(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {}

const char* TScrollBar::GetClassName() { return "SCROLLBAR"; }

// The size comes back for each direction and for a null buffer too; memcpy spares the buffer from
// having to be aligned for a WORD.
UINT TScrollBar::Transfer(void* buffer, TTransferDirection direction) {
  if (buffer && direction == tdGetData) {
    WORD position = static_cast<WORD>(GetPosition());
    std::memcpy(buffer, &position, sizeof position);
  } else if (buffer && direction == tdSetData) {
    WORD position;
    std::memcpy(&position, buffer, sizeof position);
    SetPosition(position);
  }
  return sizeof(WORD);
}
