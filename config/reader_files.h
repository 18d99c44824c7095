// What Kolvi can learn from the files of other news readers: the readers it knows, the settings
// their INI files or news.prm hold, where their newsrc file is, and the group lines of their
// newsrc and news.ini files. Reading only: the setup dialog decides what becomes of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct ReaderKey {
  int target;  // SetupDlg::Target
  const char* section;
  const char* key;
};

struct ReaderInfo {
  const char* iniFile;  // null: the reader keeps news.prm instead
  const char* newsrcSection;
  const char* newsrcKey;
  const char* altSection;  // a directory whose file "newsrc" is the newsrc file
  const char* altKey;
  std::uint16_t captionId;
  std::uint16_t promptId;
  const ReaderKey* keys;
  std::uint16_t keyCount;
};

constexpr int kReaderCount = 4;
// Netscape, News Xpress, Trumpet News, WinVN.
extern const ReaderInfo kReaders[kReaderCount];

// The result codes of an import.
enum ImportResult { kImportComplete = 0, kImportFileMissing = 1, kImportCancelled = 2, kImportIncomplete = 3 };

// The four values an import found (news server, mail server, address, name) and which of them.
struct ImportedSettings {
  static constexpr int kTargets = 4;
  std::string values[kTargets];
  unsigned filled = 0;  // one bit per target

  // A value counts only when it is not blank; it is kept as read.
  void Set(int target, const std::string& value);
  ImportResult Result() const { return filled == (1u << kTargets) - 1 ? kImportComplete : kImportIncomplete; }
};

// The reader's entries, in table order: a later one with a value wins.
ImportedSettings ReadReaderIni(const ReaderInfo& reader, const std::string& iniPath);
// Trumpet News' settings; false when the file cannot be read. The address is user@site when the
// file has both.
bool ReadNewsPrm(const std::string& path, ImportedSettings& settings);

// A path that another reader wrote: a Windows path ("C:\NEWS\NEWS.RC", "\NEWS\NEWS.RC") or a bare
// name is looked for by its file name in the directory; any other path stays as it is.
std::string PlaceInDirectory(const std::string& path, const std::string& directory);
// The reader's newsrc file, the directory being the one that the user gave for the INI file.
std::string FindNewsrc(const ReaderInfo& reader, const std::string& iniPath, const std::string& directory);

// The file's size in bytes, at least 1 (also for a missing or empty file): a progress total.
std::int32_t FileSizeAtLeastOne(const std::string& path);

// A name the group database can take: not empty, no blank or control character, no empty piece
// between dots.
bool IsGoodGroupName(std::string_view name);

struct GroupLine {
  std::string name;
  bool subscribed = false;
  std::uint32_t highest = 0;
};
// One line of a newsrc file (marks ":!", subscribed ":") or of news.ini (the mark searched from
// the first blank; marks "YyNn", subscribed "Yy"). False for a line without the expected shape;
// the name is not checked here.
bool ParseGroupLine(std::string_view line, bool newsIniForm, const char* marks, const char* subscribedMarks,
                    GroupLine& group);
