/*
 * Keeps one flag for the process: registering sets it, unregistering clears it, and the
 * subclassing and enabled calls report it.
 */
#include "platform/win/ctl3d.h"

namespace {
bool gRegistered = false;
}

BOOL Ctl3dRegister(HINSTANCE) {
  gRegistered = true;
  return TRUE;
}

BOOL Ctl3dAutoSubclass(HINSTANCE) { return gRegistered ? TRUE : FALSE; }

BOOL Ctl3dUnregister(HINSTANCE) {
  gRegistered = false;
  return TRUE;
}

BOOL Ctl3dColorChange() { return TRUE; }

BOOL Ctl3dEnabled() { return gRegistered ? TRUE : FALSE; }
