/*
 * Turns one remembered setting into the starting state of a file dialog and back into a setting.
 * The constructor parses it, picks a folder and then a file type: a listed one, or a custom one
 * built in customFilter. The dialog works on that buffer through SetCustomFilter, and Save then
 * reads the pattern and FileName out again. InitialDir and CustomFilter point into this object's
 * own vectors, so replacing a vector means setting its pointer anew.
 */
#include "toolkit/file_dlg_data.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <vector>

#include "foundation/filename.h"
#include "foundation/ini_paths.h"
#include "foundation/resource_string.h"
#include "foundation/settings.h"

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

struct Remembered {
  std::string directory;
  std::string pattern;
  std::string index;
};

// The last two fields are split off at their commas, so that a folder whose name holds blanks
// or commas comes back whole.
Remembered ParseRemembered(const std::string& text) {
  // "C:\Docs, Old, *.log, 0" is cut at its last two commas: index "0", pattern "*.log", folder
  // "C:\Docs, Old". With one comma the tail is the pattern and the index stays empty.
  Remembered r;
  std::string rest = text;
  std::vector<std::string> tail;
  for (int field = 0; field < 2; ++field) {
    const auto comma = rest.rfind(',');
    if (comma == std::string::npos) break;
    tail.insert(tail.begin(), rest.substr(comma + 1));
    rest.erase(comma);
  }
  r.directory = Trimmed(rest);
  if (!tail.empty()) r.pattern = Trimmed(tail[0]);
  if (tail.size() > 1) r.index = Trimmed(tail[1]);
  return r;
}

// An index that is no plain non-negative number counts as missing.
bool ReadIndex(const std::string& text, int& index) {
  // strtol would take empty text as 0, so it is turned away first; "2x" fails at *end, 40000 at
  // the upper limit.
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < 0 || value > 0x7FFF) return false;
  index = static_cast<int>(value);
  return true;
}

// Pieces alternate between description and pattern: "Text (*.txt)|*.txt|" gives "Text (*.txt)".
// Text after the last bar is dropped.
std::vector<std::string> FilterDescriptions(const std::string& filter) {
  std::vector<std::string> descriptions;
  std::size_t start = 0;
  for (bool isDescription = true;; isDescription = !isDescription) {
    const auto bar = filter.find('|', start);
    if (bar == std::string::npos) break;
    if (isDescription) descriptions.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  return descriptions;
}

std::string AsciiLowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

constexpr std::size_t kCustomFilterSize = 40;
// Long enough for any path the system takes: a chosen file's path is never cut.
constexpr int kMaxPath = 4096;

std::vector<char> Buffer(const std::string& text, std::size_t atLeast) {
  std::vector<char> buffer(std::max(text.size() + 1, atLeast), '\0');
  std::copy(text.begin(), text.end(), buffer.begin());
  return buffer;
}

}  // namespace

FileDlgData::FileDlgData(DWORD flags, UINT filterId, WORD settingId, const char* defaultName)
    : TOpenSaveDialog::TData(flags, ResourceString(filterId).c_str(), nullptr, nullptr, nullptr, kMaxPath, 1),
      SettingId(settingId),
      customFilter(kCustomFilterSize, '\0') {
  const Remembered remembered = ParseRemembered(GetStringParam(settingId));
  const Filename name(defaultName);
  const bool haveName = defaultName && *defaultName;

  std::string directory;
  if (haveName && name.HasDriveOrDirectory())
    directory = name.DirectoryPath();
  else if (!remembered.directory.empty())
    directory = remembered.directory;
  else
    directory = HomePath("");
  initialDir = Buffer(WithoutTrailingSlash(directory.c_str()), 1);
  InitialDir = initialDir.data();
  CustomFilter = customFilter.data();

  std::string pattern = remembered.pattern;
  if (haveName) {
    // Cut to leave room for the terminating zero in FileName.
    const std::string nameExt = name.NameExt().substr(0, static_cast<std::size_t>(MaxPath - 1));
    std::copy(nameExt.begin(), nameExt.end(), FileName);
    FileName[nameExt.size()] = '\0';
    pattern = name.Extension();
  }

  // A given name's extension has replaced the remembered pattern by now; without a dot in it the
  // remembered index decides, or else 1.
  const auto dot = pattern.find('.');
  if (dot == std::string::npos) {
    if (!ReadIndex(remembered.index, FilterIndex)) FilterIndex = 1;
    return;
  }
  const std::string extension = pattern.substr(dot);
  const std::string description = AsciiLowered("(*" + extension + ")");
  const std::vector<std::string> descriptions = FilterDescriptions(ResourceString(filterId));
  for (std::size_t i = 0; i < descriptions.size(); ++i) {
    // ".LOG" is sought as "(*.log)", so a listed type matches only where its description has the
    // pattern in lower case. The index counts from 1.
    if (descriptions[i].find(description) != std::string::npos) {
      FilterIndex = static_cast<int>(i + 1);
      return;
    }
  }
  // 0 selects the custom type. For ".log" the text is "(*.log)", NUL, "*.log", NUL, 14 characters,
  // and Buffer's zero filling up to 40 supplies the closing NUL.
  FilterIndex = 0;
  customFilter = Buffer(description + '\0' + "*" + extension + '\0', kCustomFilterSize);
  CustomFilter = customFilter.data();
}

void FileDlgData::SetCustomFilter(OPENFILENAME& ofn) {
  ofn.lpstrCustomFilter = customFilter.data();
  ofn.nMaxCustFilter = static_cast<DWORD>(customFilter.size());
}

std::string FileDlgData::CustomDescription() const { return std::string(customFilter.data()); }

std::string FileDlgData::CustomPattern() const {
  // With no custom type the first NUL is at 0 and the string at 1 is empty too.
  const std::size_t nul = std::strlen(customFilter.data());
  return nul + 1 < customFilter.size() ? std::string(customFilter.data() + nul + 1) : std::string();
}

void FileDlgData::Save() const {
  const Filename chosen(FileName);
  // "%s, %s, %d", built without the formatter's length cap: a long folder must stay whole.
  const std::string value = chosen.DirectoryPath() + ", " + CustomPattern() + ", " + std::to_string(FilterIndex);
  SetStringParam(SettingId, value.c_str());
}
