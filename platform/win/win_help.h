// Help: the pages of a help file are HTML files in the folder beside it named after it with
// "_help" for its extension ("kolvi.hlp" -> "kolvi_help/"): "index.html" for the contents and
// searches, "<context id>.html" for a context. They show in the layer's own help window; when
// none is installed the user is told so.
#pragma once

#include "platform/win/windows.h"

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;
constexpr UINT HELP_SETINDEX = 0x0005;
constexpr UINT HELP_SETCONTENTS = 0x0005;
constexpr UINT HELP_CONTEXTPOPUP = 0x0008;
constexpr UINT HELP_FORCEFILE = 0x0009;
constexpr UINT HELP_KEY = 0x0101;
constexpr UINT HELP_COMMAND = 0x0102;
constexpr UINT HELP_PARTIALKEY = 0x0105;

// TRUE when the page shows (or, for HELP_QUIT, the help window closed); FALSE after telling
// the user that help is not installed.
BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data);
