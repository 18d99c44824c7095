// The spelling engine's interface: sessions of 16 lexicon slots, filled with text lexicons
// (".tlx", editable) and compressed lexicons (".clx", read-only), against which words are
// checked and suggestions found. Plain functions with 16-bit return codes, negative on
// failure; the engine throws nothing and knows nothing of windows or settings.
#pragma once

#include <cstdint>

namespace spell {

constexpr int kMaxSessions = 16;
constexpr int kMaxSlots = 16;
constexpr int kMaxWordLength = 30;

// Return codes.
constexpr std::int16_t kNoFreeSession = -1;
constexpr std::int16_t kBadSession = -2;
constexpr std::int16_t kWordNotFound = -3;
constexpr std::int16_t kFileError = -4;
constexpr std::int16_t kBadLexicon = -6;
constexpr std::int16_t kBadSlot = -7;
constexpr std::int16_t kBufferTooShort = -8;
constexpr std::int16_t kReadOnlyLexicon = -9;
constexpr std::int16_t kReplacementRequired = -10;
constexpr std::int16_t kOutOfMemory = -12;

// Text lexicon types.
enum LexiconType : std::int16_t {
  kReplaceList = 0,  // word:replacement, found words are replaced
  kWordList = 1,     // words that are correct
  kSuggestList = 2,  // word:replacement, found words are offered their replacement
};

// Check options.
enum CheckOptions : std::uint32_t {
  kAcceptCapitalised = 0x1,
  kAcceptMixedCase = 0x2,
  kAcceptNonLetters = 0x4,
  kAcceptUpperCase = 0x8,
  kReportNotCapitalised = 0x10000,
  kReportMixedCase = 0x20000,
  kReportNonLetters = 0x40000,
  kLookUp = 0x80000,
  kElisionPieces = 0x200000,
};

// Check result bits.
enum CheckResultBits : std::int16_t {
  kMisspelled = 0x01,
  kReplace = 0x02,
  kSuggestReplacement = 0x04,
  kNotCapitalised = 0x08,
  kMixedCase = 0x10,
  kMisspelledNonLetters = 0x20,
};

}  // namespace spell

std::int16_t SpellOpenSession();
std::int16_t SpellCloseSession(int session);
// A text lexicon; with a path the file is created holding only its header line.
std::int16_t SpellCreateLexicon(int session, int slot, const char* path, int type, int language);
// A text or compressed lexicon from its file; cacheLimit bounds the bytes of word blocks a
// compressed lexicon keeps loaded (negative: no limit).
std::int16_t SpellOpenLexicon(int session, int slot, const char* path, std::int32_t cacheLimit);
// Writes a changed text lexicon that has a file first.
std::int16_t SpellCloseLexicon(int session, int slot);
// Writes a changed text lexicon that has a file and keeps it open.
std::int16_t SpellSaveLexicon(int session, int slot);
std::int16_t SpellAddWord(int session, int slot, const char* word, const char* replacement);
std::int16_t SpellClearLexicon(int session, int slot);
std::int16_t SpellCountWords(int session, int slot);
std::int16_t SpellCheckText(int session, std::uint32_t options, const char* word, char* buffer, int bufferSize);
// Fills buffer with up to maxCount NUL-ended words and one more NUL, best first, and scores
// with their likeness (0-100). depth 0-3 scans exactly that wide; -1 widens until some word is
// found.
std::int16_t SpellSuggest(int session, const char* word, int depth, char* buffer, int bufferSize,
                          std::int16_t* scores, int maxCount);
