// The clipboard: text (CF_TEXT, zero-terminated with CR LF line ends) to and from the desktop's
// clipboard, shown there as UTF-8 when the bytes are valid UTF-8 and as Windows-1252 otherwise.
#pragma once

#include "platform/win/win_memory.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_OEMTEXT = 7;

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Needs the clipboard open; the desktop's clipboard is cleared.
BOOL EmptyClipboard();
// Takes over the block (the clipboard frees it); answers the block, null on failure.
HANDLE SetClipboardData(UINT format, HANDLE data);
// A block that the clipboard keeps; the caller locks it and copies what it needs.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();
