#include "toolkit/file_dlg_data.h"

#include <cerrno>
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
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < 0 || value > 0x7FFF) return false;
  index = static_cast<int>(value);
  return true;
}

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

const std::string kNoCustomFilter(3, '\0');

}  // namespace

FileDlgData::FileDlgData(DWORD flags, UINT filterId, WORD settingId, const char* defaultName)
    : Flags(flags), Filter(ResourceString(filterId)), CustomFilter(kNoCustomFilter), SettingId(settingId) {
  const Remembered remembered = ParseRemembered(GetStringParam(settingId));
  const Filename name(defaultName);
  const bool haveName = defaultName && *defaultName;

  if (haveName && name.HasDriveOrDirectory())
    InitialDir = name.DirectoryPath();
  else if (!remembered.directory.empty())
    InitialDir = remembered.directory;
  else
    InitialDir = HomePath("");
  InitialDir = WithoutTrailingSlash(InitialDir.c_str());

  std::string pattern = remembered.pattern;
  if (haveName) {
    FileName = name.NameExt();
    pattern = name.Extension();
  }

  const auto dot = pattern.find('.');
  if (dot == std::string::npos) {
    if (!ReadIndex(remembered.index, FilterIndex)) FilterIndex = 1;
    return;
  }
  const std::string extension = pattern.substr(dot);
  const std::string description = AsciiLowered("(*" + extension + ")");
  const std::vector<std::string> descriptions = FilterDescriptions(Filter);
  for (std::size_t i = 0; i < descriptions.size(); ++i) {
    if (descriptions[i].find(description) != std::string::npos) {
      FilterIndex = static_cast<int>(i + 1);
      return;
    }
  }
  FilterIndex = 0;
  CustomFilter = description + '\0' + "*" + extension + '\0' + '\0';
}

std::string FileDlgData::CustomDescription() const { return std::string(CustomFilter.c_str()); }

std::string FileDlgData::CustomPattern() const {
  const auto nul = CustomFilter.find('\0');
  return nul == std::string::npos ? std::string() : std::string(CustomFilter.c_str() + nul + 1);
}

void FileDlgData::Save() const {
  const Filename chosen(FileName.c_str());
  // "%s, %s, %d", built without the formatter's length cap: a long folder must stay whole.
  const std::string value = chosen.DirectoryPath() + ", " + CustomPattern() + ", " + std::to_string(FilterIndex);
  SetStringParam(SettingId, value.c_str());
}
