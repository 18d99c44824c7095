// How tests keep a picture of a window for a person to look at after the run.
#pragma once

#include "platform/win/windows.h"

// Writes the client area as the window's widget shows it now to a PNG file at path; false when
// the window shows nothing or the file cannot be written.
bool SaveClientPixelsAsPng(HWND hwnd, const char* path);
