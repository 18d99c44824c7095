#include "foundation/ini_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string_view>

#include "foundation/current_dir.h"
#include "foundation/default_languages.h"
#include "foundation/filename.h"
#include "foundation/ini_access.h"
#include "foundation/ini_param.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/system_time_zone.h"
#include "foundation/xerror.h"
#include "platform/win/replace_file.h"

namespace {

constexpr char kIniName[] = "kolvi.ini";
constexpr int kIniInitError = 4782;
constexpr int kHomeMissing = 4783;
constexpr int kSharedMissing = 4784;

// Only a real directory will do: a device or socket is no home for the program's files.
bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) { return Filename(path.c_str()).PathKind() == 1; }

bool IsEmptyFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

std::string LocateIniFile(const char* argument) {
  if (argument) {
    std::string path = argument;
    if (!Filename(argument).HasName() || IsDirectory(path)) return WithTrailingSlash(argument) + kIniName;
    return path;
  }
  std::string current = GetCurrentDir();
  std::string data = current + "DATA";
  if (!IsRegularFile(current + kIniName) && IsDirectory(data)) return data + "/" + kIniName;
  return current + kIniName;
}

// A new file takes the machine's time zone; every other setting its default.
std::string NewIniValue(int id, IniParam& entry) {
  if (id == Setting::TimeZoneMinutesFromGMT || id == Setting::TimeZoneObserveDST) {
    const SystemTimeZone zone = LocalSystemTimeZone();
    return id == Setting::TimeZoneObserveDST ? FormatString("%d", zone.observesDst ? 1 : 0)
                                             : FormatString("\"%d\"", zone.minutesFromGmt);
  }
  return entry.IsString() ? FormatString("\"%.500s\"", entry.TextDefault()) : FormatString("%d", entry.NumberDefault());
}

// Written whole beside and renamed into place: a full disk at the first start must not leave a
// cut file that the next start takes for the settings.
void WriteNewIniFile(const std::string& path) {
  std::ostringstream out;
  out << ";KOLVI.INI \r\n;\r\n;For information about the settings in this file,\r\n"
         ";search for KOLVI.INI in Kolvi's online help.\r\n";
  const char* previousSection = SettingsTable()[0].Section();
  for (int id = 1; id < kSettingCount; ++id) {
    IniParam& entry = SettingsTable()[id];
    if (!entry.Key()) continue;
    if (std::string_view(entry.Section()) != previousSection) out << "\r\n[" << entry.Section() << "]\r\n";
    previousSection = entry.Section();
    out << entry.Key() << '=' << NewIniValue(id, entry) << "\r\n";
  }
  WriteDefaultLanguages(out);
  if (!out || !ReplaceFileContents(path, out.str())) throw XError(kLocNewIniWrite, -1, FormatResourceString(kIniInitError, path.c_str()));
}

// The directory of the program's own file, of any length.
std::string ProgramDirectory() {
  std::string buffer(4096, '\0');
  ssize_t n;
  while ((n = ::readlink("/proc/self/exe", buffer.data(), buffer.size())) == static_cast<ssize_t>(buffer.size()))
    buffer.resize(buffer.size() * 2);
  if (n <= 0) return GetCurrentDir();
  buffer.resize(static_cast<std::size_t>(n));
  return Filename(buffer.c_str()).DirectoryPath();
}

}  // namespace

void OpenIniFile(const char* argument) {
  // Values cached from an earlier file must not outlive it.
  for (int id = 0; id < kSettingCount; ++id) SettingsTable()[id].Unload();
  std::string path = LocateIniFile(argument);
  // An empty file is one that the first start made but could not fill.
  if (!InitIniFile(path.c_str(), "Kolvi") || IsEmptyFile(IniFilePath())) WriteNewIniFile(IniFilePath());
  std::string home = GetDirParam(Setting::DirectoriesHome, Filename(IniFilePath().c_str()).DirectoryPath(), kHomeMissing);
  std::string shared = GetDirParam(Setting::DirectoriesShared, ProgramDirectory(), kSharedMissing);
  SetIniPaths(home, shared);
}

std::string GetDirParam(int id, const std::string& fallback, int messageId) {
  std::string text = GetIniParam(id).GetString();
  std::string dir = text.empty() ? fallback : WithTrailingSlash(text.c_str());
  if (!IsDirectory(dir)) throw XError(kLocHomeOrSharedMissing, -1, FormatResourceString(messageId, dir.c_str()));
  return dir;
}
