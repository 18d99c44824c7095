// What the desktop services did in a headless run, where they open, play and show nothing:
// the files opened with their programs, the sounds played, the beeps that stood in for sounds.
#pragma once

#include <string>
#include <vector>

struct DesktopLog {
  std::vector<std::string> opened;  // files ShellExecute handed to the desktop
  std::vector<std::string> played;  // WAV files sndPlaySound played
  int beeps = 0;                    // default beeps of sndPlaySound
};

DesktopLog& HeadlessDesktopLog();
void ResetDesktopLog();

// The page that the help window shows, or empty while no help window is open.
std::string ShownHelpPage();
