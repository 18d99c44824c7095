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

// Runs the platform's event loop until the last window closes; returns the exit code.
int RunPlatformLoop();
