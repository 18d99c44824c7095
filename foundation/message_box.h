// Message boxes by message id or by text: the text is formatted printf-style, and the owner is
// chosen here (the active window, else the main window's last active popup, else the main window).
#pragma once

#include <cstdarg>

#include "platform/win/windows.h"

// A private style bit, used by no platform style: the caption is the owner window's title.
constexpr UINT MB_OWNERCAPTION = 0x4000;

// Caption id 0 gives no caption of its own (the application's name is shown); help id 0 stands
// for the text id. The help topic is carried along but not shown.
int ResourceMessageBox(UINT flags, UINT helpId, UINT captionId, UINT textId, ...);
int ResourceMessageBoxV(UINT flags, UINT helpId, UINT captionId, UINT textId, std::va_list args);
// A null caption gives the application's name (or, with MB_OWNERCAPTION, the owner's title).
int FormatMessageBox(UINT flags, UINT helpId, const char* caption, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int ShowMessageBoxV(UINT flags, UINT helpId, const char* caption, const char* format, std::va_list args);
