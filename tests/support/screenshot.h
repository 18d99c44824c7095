// Pictures of windows kept as artefacts of the test run: <dir>/<name>.png, where dir is the
// folder named by KOLVI_TEST_ARTIFACTS, else test-artifacts in the build directory.
#pragma once

#include <string>

#include "platform/win/windows.h"

// The folder the pictures go to (created when missing).
std::string TestArtifactsDir();

// Saves the window's client area as it is shown now; false (and a note on stderr) when it could
// not be written.
bool SaveClientScreenshot(HWND hwnd, const char* name);
