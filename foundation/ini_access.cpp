/*
 * Reads and writes settings in one private INI file and in WIN.INI through the profile functions.
 * InitIniFile sets the path and default section in one shared state, so it has to run before the
 * other calls. Both families take the default section from there when given a null section.
 * String, number and list writes to the private file all pass through IniWriteString, which
 * handles line breaks and turns a failure into an exception.
 */
#include "foundation/ini_access.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "foundation/current_dir.h"
#include "foundation/filename.h"
#include "foundation/resource_string.h"
#include "foundation/xerror.h"
#include "platform/win/win_profile.h"

namespace {

constexpr int kValueBuffer = 256;
constexpr int kIniWriteError = 4260;

struct IniState {
  std::string path;
  std::string section;
};

std::unique_ptr<IniState>& State() {
  static std::unique_ptr<IniState> state;
  return state;
}

// Makes an empty state on first use and again after ResetIniStatics, so callers never meet a null
// pointer.
IniState& Statics() {
  if (!State()) State() = std::make_unique<IniState>();
  return *State();
}

[[noreturn]] void ThrowIniWriteError() {
  throw XError(kLocIniWrite, kIniWriteError, FormatResourceString(kIniWriteError, Statics().path.c_str()));
}

bool HasLineBreak(const char* text) { return text && std::strpbrk(text, "\r\n"); }

// CR LF, CR and LF each become the two characters \n, the form the multi-line settings use.
std::string EscapeLineBreaks(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p == '\r' || *p == '\n') {
      // Skipping the CR of a CR LF pair makes the pair one \n rather than two. Looking ahead is
      // fine at the end, where p[1] is the terminator.
      if (*p == '\r' && p[1] == '\n') ++p;
      out += "\\n";
    } else {
      out += *p;
    }
  }
  return out;
}

}  // namespace

bool InitIniFile(const char* path, const char* defaultSection) {
  Filename name(path);
  // A full path is needed because Windows profile functions look for a bare name in the Windows
  // directory.
  std::string full = name.HasDriveOrDirectory() ? name.Path() : GetCurrentDir() + name.Path();
  // Has to be tested before the open below, which creates a missing file.
  bool existed = Filename(full.c_str()).PathKind() == 1;
  // Opening for reading and writing shows at once whether the file is usable; without O_TRUNC its
  // contents stay. The state changes only after this succeeds, so a failure keeps the earlier path
  // and section.
  int fd = ::open(full.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) throw XError(kLocIniOpen, -1, FormatString("Unable to open INI file %s.", full.c_str()));
  ::close(fd);
  Statics().path = full;
  Statics().section = defaultSection ? defaultSection : "";
  return existed;
}

void ResetIniStatics() { State().reset(); }

const std::string& IniStatics::Path() { return Statics().path; }
const std::string& IniStatics::Section() { return Statics().section; }

std::string IniFilePath() { return Statics().path; }

// The default's pointer belongs to the shared state and lasts only until that is set again or
// reset.
const char* IniSectionOrDefault(const char* section) { return section ? section : Statics().section.c_str(); }

int IniGetInt(const char* section, const char* key, int defaultValue) {
  return static_cast<int>(GetPrivateProfileInt(IniSectionOrDefault(section), key, defaultValue, Statics().path.c_str()));
}

char* IniGetString(const char* section, const char* key, const char* defaultValue, char* buffer, int size) {
  GetPrivateProfileString(IniSectionOrDefault(section), key, defaultValue ? defaultValue : "", buffer, size,
                          Statics().path.c_str());
  return buffer;
}

std::string IniGetStringValue(const char* section, const char* key, const char* defaultValue) {
  char buffer[kValueBuffer];
  // The conversion to a string stops at the first zero, so a null key yields just the first key
  // name here.
  return IniGetString(section, key, defaultValue, buffer, sizeof buffer);
}

void IniWriteString(const char* section, const char* key, const char* value) {
  // Names are refused rather than escaped, since an escaped name would address a different entry.
  if (HasLineBreak(section) || HasLineBreak(key)) ThrowIniWriteError();
  const char* path = Statics().path.c_str();
  BOOL ok;
  // Tested on the raw arguments: IniSectionOrDefault would turn the null section into the default
  // one, and with a null key the flush would delete that section.
  if (!section && !key && !value) {
    ok = WritePrivateProfileString(nullptr, nullptr, nullptr, path);
  } else if (HasLineBreak(value)) {
    ok = WritePrivateProfileString(IniSectionOrDefault(section), key, EscapeLineBreaks(value).c_str(), path);
  } else {
    ok = WritePrivateProfileString(IniSectionOrDefault(section), key, value, path);
  }
  if (!ok) ThrowIniWriteError();
}

void IniWriteInt(const char* section, const char* key, int value) {
  IniWriteString(section, key, FormatString("%d", value).c_str());
}

void IniFlush() { IniWriteString(nullptr, nullptr, nullptr); }

void IniGetIntList(const char* section, const char* key, std::int16_t* values, int n) {
  char buffer[kValueBuffer];
  IniGetString(section, key, "", buffer, sizeof buffer);
  int stored = 0;
  // strtok_r cuts the buffer in place and takes a run of separators as one, so "1,,2" stores 1 and
  // 2 with no place kept for the gap.
  for (char* save = nullptr, *piece = strtok_r(buffer, ", ", &save); piece && stored < n;
       piece = strtok_r(nullptr, ", ", &save))
    values[stored++] = static_cast<std::int16_t>(std::atoi(piece));
}

void IniWriteIntList(const char* section, const char* key, const std::int16_t* values, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += FormatString("%s%d", i ? "," : "", values[i]);
  IniWriteString(section, key, text.c_str());
}

std::int16_t IniIntCache::Value() {
  if (!loaded) {
    // A null section chooses WIN.INI here, where ProfileGetInt then applies the default section
    // name.
    value = static_cast<std::int16_t>(section ? IniGetInt(section, key, defaultValue)
                                              : ProfileGetInt(nullptr, key, defaultValue));
    loaded = true;
  }
  return value;
}

std::int16_t IniIntCache::Reload() {
  loaded = false;
  return Value();
}

int ProfileGetInt(const char* section, const char* key, int defaultValue) {
  return static_cast<int>(GetProfileInt(IniSectionOrDefault(section), key, defaultValue));
}

char* ProfileGetString(const char* section, const char* key, const char* defaultValue, char* buffer, int size) {
  GetProfileString(IniSectionOrDefault(section), key, defaultValue ? defaultValue : "", buffer, size);
  return buffer;
}

std::string ProfileGetStringValue(const char* section, const char* key, const char* defaultValue) {
  char buffer[kValueBuffer];
  return ProfileGetString(section, key, defaultValue, buffer, sizeof buffer);
}

void ProfileWriteString(const char* section, const char* key, const char* value) {
  WriteProfileString(IniSectionOrDefault(section), key, value);
}

void ProfileWriteInt(const char* section, const char* key, int value) {
  ProfileWriteString(section, key, FormatString("%d", value).c_str());
}
