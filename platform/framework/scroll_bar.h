// The framework's scroll bar control.
#pragma once

#include "platform/framework/control.h"

// Range and position live in the system control, not in this object, so the accessors work on
// HWindow and the handle must exist first. SB_CTL says that the handle is itself a scroll bar, not
// a window with one along its edge.
class TScrollBar : public TControl {
 public:
  TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool isHScrollBar, TModule* module = nullptr);
  TScrollBar(TWindow* parent, int resourceId, TModule* module = nullptr);
  const char* GetClassName() override;

  void GetRange(int& min, int& max) const { ::GetScrollRange(HWindow, SB_CTL, &min, &max); }
  void SetRange(int min, int max) const { ::SetScrollRange(HWindow, SB_CTL, min, max, TRUE); }
  int GetPosition() const { return ::GetScrollPos(HWindow, SB_CTL); }
  void SetPosition(int position) const { ::SetScrollPos(HWindow, SB_CTL, position, TRUE); }
  // The position as a WORD in the data transfer.
  UINT Transfer(void* buffer, TTransferDirection direction) override;

  int LineMagnitude = 1;
  int PageMagnitude = 10;
};
