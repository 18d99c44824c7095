// The columns of list boxes whose rows are "%s\t%s" of a header field's name and value.
#pragma once

#include "platform/win/windows.h"

void SetFieldListTabStops(HWND listBox);
