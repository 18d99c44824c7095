// Strings: the STRING resources of the program.
#pragma once

#include "platform/win/windows.h"

// Copies STRING resource id into the buffer, cut to size - 1 bytes and ended by a zero; answers
// the number of bytes copied, 0 when there is no such string.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);
