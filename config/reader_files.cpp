/*
 * Reads what other news readers left on disk. For a reader with an INI file, ReadReaderIni walks
 * its key table and collects the values in an ImportedSettings; ReadNewsPrm does the same for the
 * reader without one. FindNewsrc works out where the group list lies, turning foreign paths into
 * local ones through PlaceInDirectory. ParseGroupLine then takes single lines apart, and
 * IsGoodGroupName is a separate test that the caller has to make on the name.
 */
#include "config/reader_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "foundation/trimmed_string.h"
#include "platform/win/win_profile.h"

namespace {

// Room for 255 characters and the terminator; a longer INI value arrives cut.
constexpr int kEntrySize = 256;

constexpr ReaderKey kNetscapeKeys[] = {
    {0, "Services", "NNTP_Server"}, {1, "Services", "SMTP_Server"}, {2, "User", "User_Addr"}, {3, "User", "User_Name"}};
constexpr ReaderKey kNewsXpressKeys[] = {
    {0, "Config", "NNTPServer"}, {1, "Config", "SMTPServer"}, {2, "Config", "Email"}, {3, "Config", "Fullname"}};
// Each target is listed twice. Since a later entry with a value wins, Communications and Personal
// take precedence over the winvn section, which still serves when they are blank.
constexpr ReaderKey kWinVnKeys[] = {
    {0, "winvn", "NNTPHost"},          {1, "winvn", "SMTPHost"},          {2, "winvn", "MailAddress"},
    {3, "winvn", "UserName"},          {0, "Communications", "NNTPHost"}, {1, "Communications", "SMTPHost"},
    {2, "Personal", "MailAddress"},    {3, "Personal", "UserName"}};

std::string ReadEntry(const char* section, const char* key, const std::string& path) {
  char value[kEntrySize] = "";
  GetPrivateProfileString(section, key, "", value, sizeof value, path.c_str());
  return value;
}

// A backslash anywhere or a colon in second place is enough, so "C:NEWS.RC" counts as well.
bool IsWindowsPath(const std::string& path) {
  return path.find('\\') != std::string::npos || (path.size() >= 2 && path[1] == ':');
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  // An empty directory yields the bare name; adding a slash there would point at the root.
  if (directory.empty() || directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

}  // namespace

// A null newsrcSection makes FindNewsrc skip the INI file and settle for the name "newsrc". The
// last number of a row must equal the length of its key table, since ReadReaderIni loops by it.
const ReaderInfo kReaders[kReaderCount] = {
    {"netscape.ini", "Main", "News RC", nullptr, nullptr, 4601, 4602, kNetscapeKeys, 4},
    {"nx.ini", "Config", "NewsRC", "Config", "HomeDir", 4603, 4604, kNewsXpressKeys, 4},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 4605, 4606, nullptr, 0},
    {"winvn.ini", "Admin", "Newsrc", nullptr, nullptr, 4607, 4608, kWinVnKeys, 8},
};

// A blank value leaves both the earlier value and its bit alone, which is what lets a later empty
// entry do no harm. The target is used as an index unchecked and must be 0 to 3. With only the
// address (target 2) missing, filled is 1 + 2 + 8 = 11 instead of 15, and Result reports the
// import as incomplete.
void ImportedSettings::Set(int target, const std::string& value) {
  if (TrimmedString(value.c_str()).empty()) return;
  values[target] = value;
  filled |= 1u << target;
}

ImportedSettings ReadReaderIni(const ReaderInfo& reader, const std::string& iniPath) {
  ImportedSettings settings;
  for (int i = 0; i < reader.keyCount; ++i) {
    const ReaderKey& key = reader.keys[i];
    settings.Set(key.target, ReadEntry(key.section, key.key, iniPath));
  }
  return settings;
}

// Each line is a key and a value parted by blanks, tabs or equals signs. For "NNTP-Host = news1"
// the key ends at 9, the value starts at 12, and the key is compared in lower case. Values are
// added to the settings passed in, so targets the file does not mention keep what they had.
bool ReadNewsPrm(const std::string& path, ImportedSettings& settings) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::string user, site, line;
  while (std::getline(file, line)) {
    // The file is opened in binary mode, so lines ending in CR LF keep their CR, which would
    // otherwise become part of the value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t end = line.find_first_of(" \t=");
    // Skips lines that begin with a separator, are empty or hold no separator.
    if (end == 0 || end == std::string::npos) continue;
    const std::size_t start = line.find_first_not_of(" \t=", end);
    if (start == std::string::npos) continue;
    std::string key = line.substr(0, end);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string value = line.substr(start);
    if (key == "nntp-host") settings.Set(0, value);
    else if (key == "smtp-host") settings.Set(1, value);
    else if (key == "fullname") settings.Set(3, value);
    else if (key == "user") user = value;
    else if (key == "site") site = value;
  }
  // Joined only after the loop, because the two lines may come in either order.
  if (!user.empty() && !site.empty()) settings.Set(2, user + "@" + site);
  return true;
}

std::string PlaceInDirectory(const std::string& path, const std::string& directory) {
  if (IsWindowsPath(path)) {
    // A Windows path has a backslash or a colon, so the search always finds something.
    // "C:\NEWS\NEWS.RC" with directory "import" becomes "import/NEWS.RC".
    const std::size_t cut = path.find_last_of("\\:/");
    return JoinPath(directory, path.substr(cut + 1));
  }
  if (path.find('/') != std::string::npos) return path;
  return JoinPath(directory, path);
}

// Tries the reader's own newsrc entry first, then the file "newsrc" in its alternative directory,
// and finally plain "newsrc" in the given directory. It only builds a path and does not test
// whether the file exists.
std::string FindNewsrc(const ReaderInfo& reader, const std::string& iniPath, const std::string& directory) {
  std::string newsrc = "newsrc";
  if (reader.newsrcSection) {
    const std::string value = ReadEntry(reader.newsrcSection, reader.newsrcKey, iniPath);
    if (!value.empty()) {
      newsrc = value;
    } else if (reader.altSection) {
      std::string home = ReadEntry(reader.altSection, reader.altKey, iniPath);
      if (!home.empty()) {
        // The separator follows the style of the home directory. "C:\NX" gives "C:\NX\newsrc",
        // which PlaceInDirectory then reduces to "newsrc" in the user's directory, while
        // "/home/nx" gives a path that is kept whole.
        const char separator = IsWindowsPath(home) ? '\\' : '/';
        if (home.back() != separator) home += separator;
        newsrc = home + "newsrc";
      }
    }
  }
  return PlaceInDirectory(newsrc, directory);
}

std::int32_t FileSizeAtLeastOne(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || st.st_size < 1) return 1;
  // Sizes beyond the 32-bit range are held at INT32_MAX instead of wrapping to a negative total.
  return static_cast<std::int32_t>(std::min<off_t>(st.st_size, INT32_MAX));
}

bool IsGoodGroupName(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.back() == '.') return false;
  char previous = 0;
  for (const char c : name) {
    // As unsigned values, bytes above 0x7F pass the test; as signed chars they would be negative
    // and count as control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u <= ' ' || u == 0x7F || (c == '.' && previous == '.')) return false;
    previous = c;
  }
  return true;
}

// Splits a line into the name before the mark, the subscription state from the mark, and the last
// number after it. "comp.lang.c: 1-50,60-75" has its mark at 11 and gives highest 75; a line with
// nothing after the mark gives 0. When it returns false, the group is unchanged.
bool ParseGroupLine(std::string_view line, bool newsIniForm, const char* marks, const char* subscribedMarks,
                    GroupLine& group) {
  std::size_t from = 0;
  if (newsIniForm) {
    // The marks of this form are letters that group names contain too, so the search must start
    // behind the name.
    from = line.find(' ');
    if (from == std::string_view::npos) return false;
  }
  const std::size_t mark = line.find_first_of(marks, from);
  if (mark == std::string_view::npos) return false;
  const std::string_view head = line.substr(0, mark);
  const std::size_t nameStart = head.find_first_not_of(" \t");
  if (nameStart == std::string_view::npos) return false;
  const std::size_t nameEnd = head.find_first_of(" \t", nameStart);
  // Without a blank after the name, nameEnd is npos; the count is then too large and substr stops
  // at the end of head.
  group.name = std::string(head.substr(nameStart, nameEnd - nameStart));
  group.subscribed = std::strchr(subscribedMarks, line[mark]) != nullptr;
  group.highest = 0;
  const std::string_view rest = line.substr(mark + 1);
  // Trailing separators are skipped, so "1-50," still ends in the token 50.
  const std::size_t last = rest.find_last_not_of(" \t,-");
  if (last != std::string_view::npos) {
    const std::size_t tokenStart = rest.find_last_of(" \t,-", last) + 1;  // npos + 1 is 0
    std::uint64_t number = 0;
    for (std::size_t i = tokenStart; i <= last && rest[i] >= '0' && rest[i] <= '9'; ++i)
      number = std::min<std::uint64_t>(number * 10 + static_cast<unsigned>(rest[i] - '0'), UINT32_MAX);
    group.highest = static_cast<std::uint32_t>(number);
  }
  return true;
}
