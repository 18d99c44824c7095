/*
 * Shows the wait cursor during a scope, then restores the previous one.
 */
#include "foundation/hour_glass.h"

HourGlass::HourGlass() : previous(SetCursor(LoadCursor(nullptr, IDC_WAIT))) { ShowCursor(TRUE); }

HourGlass::~HourGlass() {
  ShowCursor(FALSE);
  SetCursor(previous);
}
