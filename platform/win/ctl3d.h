// The 3-D controls library: Qt's controls already have the look, so registering with the
// library succeeds and changes nothing; the layer only remembers that the program asked.
#pragma once

#include "platform/win/windows.h"

BOOL Ctl3dRegister(HINSTANCE instance);
BOOL Ctl3dAutoSubclass(HINSTANCE instance);
BOOL Ctl3dUnregister(HINSTANCE instance);
BOOL Ctl3dColorChange();
// Whether the program registered with the library (and has not unregistered).
BOOL Ctl3dEnabled();
