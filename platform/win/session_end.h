// The end of the desktop session, SIGTERM and SIGINT reach the program as Windows' end of a
// session: every top-level window is asked with WM_QUERYENDSESSION; when all agree each gets
// WM_ENDSESSION (TRUE) and every message loop ends, open dialogs as if cancelled, so that the
// program closes as after Exit; otherwise each gets WM_ENDSESSION (FALSE) and the program runs on.
#pragma once

#include "platform/win/windows.h"

// From now on the session manager's request, SIGTERM and SIGINT end the session this way.
void WatchSessionEnd();
// The two signals act again as they did before.
void StopWatchingSessionEnd();
// Asks and tells the windows now; TRUE when the session ends. A request that arrives while the
// windows are being asked (a second signal during a question) is not asked again.
BOOL EndSessionNow();
