// Owner-drawn items of the standard controls: the parent draws each item on a DC (WM_DRAWITEM)
// and tells its height (WM_MEASUREITEM). Internal to platform/*.cpp.
#pragma once

#include "platform/win/windows.h"

class QPainter;
class QRect;
class QWidget;

// Sends WM_DRAWITEM for the item to the control's parent on a DC whose coordinates are the
// control's client coordinates, and shows what was drawn at the rectangle: with the painter when
// one is given, else on the widget.
void PaintOwnerDrawnItem(QWidget& widget, HWND control, UINT controlType, UINT itemId, LPARAM itemData,
                         UINT action, UINT state, const QRect& rect, QPainter* painter = nullptr);
// The item height that the parent answers to WM_MEASUREITEM (the default when it leaves it).
int MeasureOwnerDrawnItem(HWND control, UINT controlType, UINT itemId, LPARAM itemData, int defaultHeight);
