// Starting and stopping the platform layer for a process.
#pragma once

// Lives for the whole of main(): creates the platform's application object and ends it.
// Headless (tests) uses Qt's offscreen platform.
class PlatformInstance {
 public:
  PlatformInstance(int& argc, char** argv, bool headless);
  ~PlatformInstance();
  PlatformInstance(const PlatformInstance&) = delete;
  PlatformInstance& operator=(const PlatformInstance&) = delete;
};

// Runs the outermost message loop until WM_QUIT; returns the exit code.
int RunPlatformLoop();

// True when no box or dialog may wait for a user (tests, offscreen).
bool IsHeadless();
