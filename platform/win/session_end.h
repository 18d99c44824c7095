// The end of the desktop session, and SIGTERM, reach the program as Windows' end of a session:
// every top-level window is asked with WM_QUERYENDSESSION; when all agree each gets
// WM_ENDSESSION (TRUE) and the message loop ends, otherwise each gets WM_ENDSESSION (FALSE)
// and the program runs on.
#pragma once

#include "platform/win/windows.h"

// From now on the session manager's request and SIGTERM end the session this way.
void WatchSessionEnd();
// SIGTERM ends the process again, as it did before.
void StopWatchingSessionEnd();
// Asks and tells the windows now; TRUE when the session ends.
BOOL EndSessionNow();
