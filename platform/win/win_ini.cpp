#include <cstdlib>
#include <string>

#include "platform/win/profile_internal.h"
#include "platform/win/windows.h"

namespace {

std::string WinIniPath() {
  if (const char* path = std::getenv("KOLVI_WIN_INI"); path && *path) return path;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    return std::string(config) + "/kolvi/win.ini";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.config/kolvi/win.ini";
}

}  // namespace

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) {
  return ReadProfileString(LoadIniFile(WinIniPath()), section, key, defaultValue, buffer, size);
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) {
  char text[64];
  if (!section || !key) return static_cast<UINT>(defaultValue);
  // A marker default tells a missing key from an empty value.
  static const char kMissing[] = "\x01";
  GetProfileString(section, key, kMissing, text, sizeof text);
  if (std::string(text) == kMissing) return static_cast<UINT>(defaultValue);
  return ProfileIntFromText(text, defaultValue);
}

BOOL WriteProfileString(LPCSTR, LPCSTR, LPCSTR) { return FALSE; }
