// Dialogs of online work: the password prompt, the WinSock loading notice, the online error
// reports and the debug log options.
#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"

namespace {

// Controls() adds to what the template already holds, so the rows common to both reports go in
// first and the second call appends either the question with its two buttons or the single OK.
DialogTemplate TaskError(int id, bool ask) {
  // The question pushes the buttons down from y 68 to 84, and the height grows by the same 16
  // units, from 88 to 104.
  DialogTemplate t = Dialog(id, 0, 0, 220, ask ? 104 : 88).Caption("%s").Font(8, "MS Sans Serif");
  // The icon, the time and the reason are empty here and have ids so that they can be filled at
  // run time. SS_NOPREFIX shows an ampersand in such a text as it is instead of underlining the
  // next letter.
  t.Controls({
      Control("", 101, "STATIC", SS_ICON, 8, 8, 20, 20),
      LText("Sorry!", -1, 36, 8, 176, 8),
      LText("An online error occurred.", -1, 36, 18, 176, 8),
      LText("When:", -1, 8, 34, 30, 8),
      LText("", 102, 40, 34, 172, 16, SS_NOPREFIX),
      LText("Reason:", -1, 8, 52, 30, 8),
      LText("", 103, 40, 52, 172, 16, SS_NOPREFIX),
  });
  // Yes and No carry IDOK and IDCANCEL, so Enter answers Yes, and Esc answers No and lets the
  // remaining tasks go on.
  if (ask)
    t.Controls({
        LText("Stop the remaining tasks?", -1, 8, 72, 204, 8),
        DefPushButton("&Yes", IDOK, 58, 84, 46, 14, WS_TABSTOP),
        PushButton("&No", IDCANCEL, 116, 84, 46, 14, WS_TABSTOP),
    });
  else
    t.Controls({DefPushButton("OK", IDOK, 87, 68, 46, 14, WS_TABSTOP)});
  return t;
}

}  // namespace

// The order of the controls is the tab order and need not follow their place: the warning comes
// last in the debug options but stands at y 19, between the boxes at 8 and 32. The WinSock notice
// 20619 has no button, so the program itself has to take it down.
KOLVI_DIALOG_TEMPLATES(connectionDialogs,
    Dialog(20618, 0, 0, 200, 74).Caption("%s").Font(8, "MS Sans Serif").Controls({
        LText("&Please enter your password:", -1, 8, 8, 184, 8),
        EditText(101, 8, 20, 184, 12, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP),
        AutoCheckBox("&Remember password between sessions", 102, 8, 38, 184, 10, WS_TABSTOP),
        DefPushButton("OK", IDOK, 24, 54, 46, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 77, 54, 46, 14, WS_TABSTOP),
        PushButton("Help", 20, 130, 54, 46, 14, WS_TABSTOP),
    }),
    Dialog(20619, 0, 0, 180, 32).Caption("%s").Font(8, "MS Sans Serif").Controls({
        CText("Loading winsock driver.  Please wait...", -1, 8, 12, 164, 8),
    }),
    Dialog(20622, 0, 0, 210, 92).Caption("Debug Log Options").Font(8, "MS Sans Serif").Controls({
        AutoCheckBox("&Log Winsock function calls", 102, 8, 8, 194, 10, WS_TABSTOP),
        AutoCheckBox("&Append to existing log", 103, 8, 32, 194, 10, WS_TABSTOP),
        AutoCheckBox("&Start log automatically when starting Kolvi", 104, 8, 46, 194, 10, WS_TABSTOP),
        DefPushButton("OK", IDOK, 54, 70, 46, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 110, 70, 46, 14, WS_TABSTOP),
        LText("(WARNING:  This may degrade performance.)", -1, 20, 19, 182, 8),
    }),
    TaskError(20625, false),
    TaskError(20626, true))
