// Dialogs of the dialog kit: the Find dialog and the progress dialogs of long operations.
// A progress dialog has its status line 101, the hidden place 22 of its gauge and, when the
// operation can be stopped, Cancel.
#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"

namespace {

constexpr DWORD kProgressStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

DialogTemplate Progress(int id, const char* caption, const char* text, bool gauge, bool cancel) {
  DialogTemplate t = Dialog(id, 0, 0, 220, cancel ? 70 : 52).Caption(caption).Font(8, "MS Sans Serif").Style(kProgressStyle);
  t.Controls({LText(text, 101, 10, 8, 200, 10, SS_NOPREFIX)});
  if (gauge) t.Controls({Control("", 22, "STATIC", SS_BLACKFRAME, 10, 24, 200, 12).Not(WS_VISIBLE)});
  if (cancel) t.Controls({PushButton("Cancel", IDCANCEL, 85, 46, 50, 14, WS_TABSTOP)});
  return t;
}

}  // namespace

KOLVI_DIALOG_TEMPLATES(kitDialogs,
    Dialog(20609, 0, 0, 236, 64).Caption("Find").Font(8, "MS Sans Serif").Controls({
        LText("Find &What:", -1, 6, 9, 44, 8),
        EditText(101, 52, 7, 118, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DefPushButton("&Find First", 102, 180, 6, 50, 14, WS_TABSTOP),
        PushButton("Find &Next", 103, 180, 24, 50, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 180, 42, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 124, 42, 50, 14, WS_TABSTOP),
    }),
    Progress(20620, "%s Setup", "Copying newsgroups.  Please wait...", true, false),
    Progress(20621, "%s", "Updating groups.  Please wait...", true, false),
    Progress(20623, "%s", "Preparing list of groups to purge.  Please wait...", true, true),
    Progress(20624, "%s", "", true, true),
    Progress(20698, "%s", "", false, true),
    Progress(20708, "%s", "", true, true))
