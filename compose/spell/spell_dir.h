// The spelling languages: the built-in ones and those of the INI file's [Languages], each with
// its engine session, filled by a fixed slot layout, and the one language whose lexicons are
// open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TComboBox;

// One spelling language.
class SpellDirItem {
 public:
  // Slots of a language's session.
  static constexpr int kIgnoreSlot = 0;
  static constexpr int kChangeAllSlot = 1;
  static constexpr int kCustomSlot = 2;
  static constexpr int kFirstMainSlot = 3;
  static constexpr int kMaxMainLexicons = 12;

  SpellDirItem(const std::string& code, int languageId, const std::string& displayName, int elision,
               const std::string& customFile, const std::vector<std::string>& mainFiles);

  const std::string& GetCode() const { return code; }
  int GetLanguageId() const { return languageId; }
  std::uint16_t GetHash() const { return hash; }
  const std::string& GetDisplayName() const { return displayName; }
  bool IsElided() const { return elision != 0; }
  // The custom dictionary in the home directory, a main lexicon in the shared directory,
  // unless the name holds a directory of its own.
  std::string GetCustomPath() const;
  std::string GetMainPath(std::size_t i) const;
  std::size_t GetMainCount() const { return mainFiles.size(); }
  int GetSession() const { return session; }
  bool AreLexiconsOpen() const { return lexiconsOpen; }
  bool IsCustomOpen() const { return customOpen; }

  // Throw XError when the engine refuses a session or a lexicon.
  void OpenLexicons(bool newCheck);
  void OpenCustom();
  void CloseLexicons();
  void CloseSession();

  // The engine's answers; negative codes are left to the caller.
  int CheckWord(const char* word, char* buffer, int size);
  int IgnoreWord(const char* word);
  int AddToCustom(const char* word);
  int AddChangeAll(const char* word, const char* replacement);
  bool Suggest(const char* word, char* buffer, int size, std::int16_t* scores);

  // Writes a changed custom dictionary and closes it, so that its file can be edited.
  void FlushCustom();
  // Opens the custom dictionary again (closing it first when asked) once its file changed.
  void ReloadCustom(bool closeFirst);
  void ClearIgnoreList();
  bool HasIgnoredWords();

 private:
  std::string code;
  int languageId;
  std::uint16_t hash;
  std::string displayName;
  int elision;
  std::string customFile;
  std::vector<std::string> mainFiles;
  int session = -1;
  bool lexiconsOpen = false;
  bool customOpen = false;
  bool customChanged = false;
};

// The registry of spelling languages, made and loaded on first need.
class SpellDir {
 public:
  static constexpr int kMaxLanguages = 16;

  static SpellDir& Get();
  // Closes every language and forgets the registry, so the next use loads it again.
  static void Reset();

  void Load();
  // The language, else "enu", else null.
  SpellDirItem* Find(const std::string& code);
  // Makes the language current, opening its lexicons and closing the previous language's.
  // Throws 4781 when neither it nor "enu" is registered. True when the current one changed.
  bool SelectLanguage(const std::string& code, bool newCheck);
  SpellDirItem* GetCurrent() const { return current; }
  // Every language's display name with its record as item data.
  void FillCombo(TComboBox& combo);
  void CloseAll();
  const std::vector<std::unique_ptr<SpellDirItem>>& GetItems() const { return items; }

 private:
  static constexpr int kBuckets = 19;

  // Parses a lexicon set text; false when it lacks a part or has no main lexicon file.
  bool Register(const std::string& code, const std::string& lexiconSet);
  SpellDirItem* Lookup(const std::string& code) const;

  bool loaded = false;
  std::vector<std::unique_ptr<SpellDirItem>> items;
  std::vector<SpellDirItem*> buckets[kBuckets];
  SpellDirItem* current = nullptr;
};

// Passes results of 0 or more; throws XError with the engine error's message otherwise.
int ThrowSpellError(int result);

// The spelling language for the Windows language of WIN.INI.
std::string GetDefaultSpellLanguage();
// Closes every spelling session; the application calls it when it closes.
void CloseSpellSessions();
