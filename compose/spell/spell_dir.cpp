/*
 * Keeps the registry of spelling languages and drives the spelling engine on their behalf. Load
 * registers languages from the INI file and then from the built-in table; SelectLanguage finds
 * one, closes the lexicons of the language before it and opens the new one's. A language's session
 * starts on first use and outlives the closing of its lexicons, so its ignore and change-all lists
 * are still there when the user returns to it. The word calls need that session, so SelectLanguage
 * comes before them. They hand engine codes back, while errors in opening main lexicons become
 * XError through ThrowSpellError.
 */
#include "compose/spell/spell_dir.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "compose/spell/spell_engine.h"
#include "foundation/default_languages.h"
#include "foundation/filename.h"
#include "foundation/hash_string.h"
#include "foundation/ini_access.h"
#include "foundation/ini_paths.h"
#include "foundation/intl_settings.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/trimmed_string.h"
#include "foundation/xerror.h"
#include "platform/framework/combo_box.h"

namespace {

constexpr std::uint32_t kLocSpellError = MakeLocation(16, 121, 230);
constexpr std::uint32_t kLocNoDictionaries = MakeLocation(16, 121, 310);
constexpr int kMsgNotFound = 4700;
constexpr int kMsgBadFormat = 4701;
constexpr int kMsgReadOnly = 4702;
constexpr int kMsgOutOfMemory = 4703;
constexpr int kMsgInternalError = 4262;
constexpr int kMsgNoDictionaries = 4781;
constexpr int kOtherLanguageId = 9999;
constexpr int kSectionBufferSize = 1000;
constexpr int kMaxSuggestions = 10;

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string PlacedPath(const std::string& name, std::string (*directoryPath)(const char*)) {
  return Filename(name.c_str()).HasDriveOrDirectory() ? name : directoryPath(name.c_str());
}

int LanguageIdOf(const std::string& code) {
  for (const BuiltInLanguage& language : kBuiltInLanguages) {
    if (code == language.code) return language.languageId;
  }
  return kOtherLanguageId;
}

// Empty parts are kept, because Register goes by position: "a,,b" gives three parts and an empty
// text gives one.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(TrimmedString(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start).c_str()));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

}  // namespace

int ThrowSpellError(int result) {
  if (result >= 0) return result;
  switch (result) {
    case spell::kOutOfMemory:
      throw XError(kLocSpellError, kMsgOutOfMemory);
    case spell::kReadOnlyLexicon:
      throw XError(kLocSpellError, kMsgReadOnly);
    case spell::kBadLexicon:
      throw XError(kLocSpellError, kMsgBadFormat);
    case spell::kFileError:
      throw XError(kLocSpellError, kMsgNotFound);
    // The engine's number is put behind the general message, sign included, in the form " S-n".
    default: {
      char code[16];
      std::snprintf(code, sizeof code, " S%d", result);
      throw XError(kLocSpellError, kInternalErrorId, ResourceString(kMsgInternalError) + code);
    }
  }
}

SpellDirItem::SpellDirItem(const std::string& code, int languageId, const std::string& displayName, int elision,
                           const std::string& customFile, const std::vector<std::string>& mainFiles)
    : code(code),
      languageId(languageId),
      hash(HashString16(code.c_str())),
      displayName(displayName),
      elision(elision),
      customFile(customFile),
      mainFiles(mainFiles) {}

std::string SpellDirItem::GetCustomPath() const { return PlacedPath(customFile, HomePath); }

std::string SpellDirItem::GetMainPath(std::size_t i) const { return PlacedPath(mainFiles[i], SharedPath); }

// The session and its two word lists are made once, on the first call; a later new check drops the
// change-all list and keeps the ignored words.
void SpellDirItem::OpenLexicons(bool newCheck) {
  if (session < 0) {
    session = ThrowSpellError(SpellOpenSession());
    ThrowSpellError(SpellCreateLexicon(session, kIgnoreSlot, nullptr, spell::kWordList, languageId));
    ThrowSpellError(SpellCreateLexicon(session, kChangeAllSlot, nullptr, spell::kReplaceList, languageId));
  } else if (newCheck) {
    SpellClearLexicon(session, kChangeAllSlot);
  }
  if (lexiconsOpen) return;
  OpenCustom();
  for (std::size_t i = 0; i < mainFiles.size(); ++i) {
    const int slot = kFirstMainSlot + static_cast<int>(i);
    const int result = SpellOpenLexicon(session, slot, GetMainPath(i).c_str(), -1);
    // If the second main lexicon fails, slot is 4, and slots 2 and 3 are closed again.
    if (result < 0) {
      // Leave no language half open: the next check tries every lexicon again.
      for (int open = kCustomSlot; open < slot; ++open) SpellCloseLexicon(session, open);
      customOpen = false;
      ThrowSpellError(result);
    }
  }
  lexiconsOpen = true;
}

// A custom dictionary whose file cannot be opened is started as a new word list under the same
// path.
void SpellDirItem::OpenCustom() {
  const std::string path = GetCustomPath();
  if (SpellOpenLexicon(session, kCustomSlot, path.c_str(), -1) == spell::kFileError) {
    SpellCreateLexicon(session, kCustomSlot, path.c_str(), spell::kWordList, languageId);
  }
  customOpen = true;
  customChanged = false;
}

// Leaves the ignore and change-all slots alone; they go with the session in CloseSession.
void SpellDirItem::CloseLexicons() {
  if (!lexiconsOpen) return;
  lexiconsOpen = false;
  SpellCloseLexicon(session, kCustomSlot);
  customOpen = false;
  for (std::size_t i = 0; i < mainFiles.size(); ++i) SpellCloseLexicon(session, kFirstMainSlot + static_cast<int>(i));
}

void SpellDirItem::CloseSession() {
  if (session < 0) return;
  CloseLexicons();
  SpellCloseSession(session);
  session = -1;
}

// The settings are read for every word, so a change in the options counts from the next check on.
int SpellDirItem::CheckWord(const char* word, char* buffer, int size) {
  std::uint32_t options = spell::kLookUp;
  if (GetIntParam(Setting::SpellingIgnoreNumeric)) options |= spell::kAcceptNonLetters;
  if (GetIntParam(Setting::SpellingIgnoreUpperCase)) options |= spell::kAcceptUpperCase;
  if (elision) options |= spell::kElisionPieces;
  return SpellCheckText(session, options, word, buffer, size);
}

int SpellDirItem::IgnoreWord(const char* word) { return SpellAddWord(session, kIgnoreSlot, word, nullptr); }

int SpellDirItem::AddToCustom(const char* word) {
  customChanged = true;
  // Written at once, so that a word the user added survives a crash of the program.
  const int rc = SpellAddWord(session, kCustomSlot, word, nullptr);
  return rc < 0 ? rc : SpellSaveLexicon(session, kCustomSlot);
}

int SpellDirItem::AddChangeAll(const char* word, const char* replacement) {
  return SpellAddWord(session, kChangeAllSlot, word, replacement);
}

bool SpellDirItem::Suggest(const char* word, char* buffer, int size, std::int16_t* scores) {
  return SpellSuggest(session, word, -1, buffer, size, scores, kMaxSuggestions) >= 0;
}

// lexiconsOpen stays true after this, which is how ReloadCustom knows that it may open the
// dictionary again.
void SpellDirItem::FlushCustom() {
  if (!lexiconsOpen || !customOpen || !customChanged) return;
  SpellCloseLexicon(session, kCustomSlot);
  customOpen = false;
}

void SpellDirItem::ReloadCustom(bool closeFirst) {
  if (!lexiconsOpen) return;
  if (customOpen && closeFirst) {
    SpellCloseLexicon(session, kCustomSlot);
    customOpen = false;
  }
  // Without closeFirst, a dictionary that is still open is left as it is.
  if (!customOpen) OpenCustom();
}

void SpellDirItem::ClearIgnoreList() { SpellClearLexicon(session, kIgnoreSlot); }

bool SpellDirItem::HasIgnoredWords() { return session >= 0 && SpellCountWords(session, kIgnoreSlot) > 0; }

SpellDir& SpellDir::Get() {
  static SpellDir registry;
  return registry;
}

void SpellDir::Reset() {
  SpellDir& registry = Get();
  // The sessions go first, as the items about to be destroyed hold their numbers. The buckets and
  // current point into items and are emptied with it.
  registry.CloseAll();
  registry.loaded = false;
  registry.items.clear();
  for (auto& bucket : registry.buckets) bucket.clear();
  registry.current = nullptr;
}

void SpellDir::Load() {
  if (loaded) return;
  loaded = true;
  char keys[kSectionBufferSize];
  IniGetString("Languages", nullptr, "", keys, sizeof keys);
  // Counts attempts, not registrations, over both sources: three INI keys leave 13 of the 16 tries
  // for built-in languages.
  int tried = 0;
  // The key names lie one after another, each ended by a 0, and an empty name ends the list.
  for (const char* key = keys; *key && tried < kMaxLanguages; key += std::strlen(key) + 1, ++tried) {
    char value[kSectionBufferSize];
    IniGetString("Languages", key, "", value, sizeof value);
    Register(key, value);
  }
  // Register refuses a code it already holds, so an INI entry that was registered takes the place
  // of the built-in language with that code.
  for (const BuiltInLanguage& language : kBuiltInLanguages) {
    if (tried++ >= kMaxLanguages) break;
    Register(language.code, language.lexiconSet);
  }
}

bool SpellDir::Register(const std::string& code, const std::string& lexiconSet) {
  const std::vector<std::string> parts = SplitAtCommas(lexiconSet);
  // The parts are display name, elision flag, custom file and one or more main lexicons; the first
  // and third must not be empty.
  if (code.empty() || parts.size() < 4 || parts[0].empty() || parts[2].empty()) return false;
  std::vector<std::string> mainFiles;
  for (std::size_t i = 3; i < parts.size() && mainFiles.size() < SpellDirItem::kMaxMainLexicons; ++i) {
    if (!parts[i].empty()) mainFiles.push_back(parts[i]);
  }
  auto item = std::make_unique<SpellDirItem>(code, LanguageIdOf(code), parts[0], std::atoi(parts[1].c_str()), parts[2], mainFiles);
  bool anyMain = false;
  for (std::size_t i = 0; i < item->GetMainCount(); ++i) anyMain = anyMain || IsRegularFile(item->GetMainPath(i));
  // Lookup is used and not Find, which falls back to "enu" and would make a new code look
  // registered.
  if (!anyMain || Lookup(code)) return false;
  // The plain pointer stays good after the move below, since the item itself stays where it was
  // made.
  buckets[item->GetHash() % kBuckets].push_back(item.get());
  items.push_back(std::move(item));
  return true;
}

SpellDirItem* SpellDir::Lookup(const std::string& code) const {
  for (SpellDirItem* item : buckets[HashString16(code.c_str()) % kBuckets]) {
    // Different codes can share a bucket, so the hash alone does not decide.
    if (item->GetCode() == code) return item;
  }
  return nullptr;
}

SpellDirItem* SpellDir::Find(const std::string& code) {
  Load();
  if (SpellDirItem* item = Lookup(code)) return item;
  return Lookup("enu");
}

bool SpellDir::SelectLanguage(const std::string& code, bool newCheck) {
  SpellDirItem* item = Find(code);
  if (!item) throw XError(kLocNoDictionaries, kMsgNoDictionaries);
  const bool changed = item != current;
  if (current && changed) current->CloseLexicons();
  // If opening throws, no language is left current, rather than one whose lexicons are closed.
  current = nullptr;
  // Called for an unchanged language too, so that newCheck takes effect.
  item->OpenLexicons(newCheck);
  current = item;
  return changed;
}

void SpellDir::FillCombo(TComboBox& combo) {
  Load();
  for (const auto& item : items) {
    const int index = combo.AddString(item->GetDisplayName().c_str());
    if (index >= 0) combo.SetItemData(index, reinterpret_cast<LPARAM>(item.get()));
  }
}

void SpellDir::CloseAll() {
  // The records stay registered, so SelectLanguage can open a new session later.
  for (const auto& item : items) item->CloseSession();
  current = nullptr;
}

std::string GetDefaultSpellLanguage() {
  std::string language = IntlLanguage();
  for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Mapped before the table is searched, so "frc" gives "frn" whatever the table holds.
  if (language == "frc") return "frn";
  for (const BuiltInLanguage& builtIn : kBuiltInLanguages) {
    if (language == builtIn.code) return language;
  }
  return "enu";
}

void CloseSpellSessions() { SpellDir::Get().CloseAll(); }
