/*
 * Judges a word by its letter case and by the lexicons in a session's slots. CheckWord measures
 * the case of the word as typed, reduces it to a lower-case key with NormalizeWord, applies the
 * options that accept a word outright, and then gathers result bits from the reports and the
 * lookup. LookupWord asks the slots in index order, and LookupPieces goes back to it for each part
 * of an elided key.
 */
#include "compose/spell/spell_check.h"

#include <cstring>
#include <string>

#include "compose/spell/spell_chars.h"
#include "compose/spell/spell_engine.h"
#include "compose/spell/spell_session.h"

namespace spell {
namespace {

unsigned char At(const char* text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// The first letter is left out of the pairs, so "Hello" is not mixed, while "McDonald" is, at the
// pair c and D.
bool HasMixedCase(const char* word) {
  if (!word[0]) return false;
  for (std::size_t i = 1; word[i] && word[i + 1]; ++i) {
    const unsigned char c = At(word, i);
    const unsigned char next = At(word, i + 1);
    if (c == '\'') continue;
    if ((IsSpellUpper(c) && IsSpellLower(next)) || (IsSpellLower(c) && IsSpellUpper(next))) return true;
  }
  return false;
}

bool HasLowerAfterFirst(const char* word) {
  for (std::size_t i = 1; word[0] && word[i]; ++i) {
    if (IsSpellLower(At(word, i))) return true;
  }
  return false;
}

bool HasNonLetter(const char* word) {
  for (std::size_t i = 0; word[i]; ++i) {
    if (word[i] != '\'' && !IsSpellLetter(At(word, i))) return true;
  }
  return false;
}

// A slot's answer for a key: -3 when it does not hold it.
std::int16_t AskSlot(SpellSlot& slot, const char* key, char* buffer, int bufferSize) {
  // A compressed lexicon answers only whether it holds the key; for a text lexicon the slot type
  // decides what a hit means.
  if (slot.kind == SpellSlot::kCompressed) return slot.compressed->Contains(key) ? 0 : kWordNotFound;
  if (slot.text->Find(key, buffer, bufferSize) < 0) return kWordNotFound;
  switch (slot.type) {
    case kReplaceList:
      return kReplace;
    case kSuggestList:
      return kSuggestReplacement;
    default:
      return 0;
  }
}

// With elision, a key is known when each piece after an apostrophe (the apostrophe kept at the
// piece's end) is known.
std::int16_t LookupPieces(int session, const char* key) {
  std::string piece;
  std::int16_t result = 0;
  for (std::size_t i = 0;; ++i) {
    if (key[i]) piece.push_back(key[i]);
    if ((key[i] == '\'' || !key[i]) && !piece.empty()) {
      // A piece's replacement goes here, so that it cannot overwrite the caller's buffer. "qu'il"
      // is asked as "qu'" and "il".
      char ignored[kMaxWordLength + 1];
      const std::int16_t rc = LookupWord(session, piece.c_str(), ignored, sizeof ignored);
      if (rc < 0) return rc;
      if (rc == kMisspelled) result = kMisspelled;
      piece.clear();
    }
    if (!key[i]) return result;
  }
}

}  // namespace

// The ending goes first and the front second, so "l'ami's" becomes "ami". What is left may be
// empty, as with "'s", and CheckWord then accepts the word.
int NormalizeWord(const char* word, char* key) {
  std::string text(word, strnlen(word, kMaxWordLength));
  const std::size_t n = text.size();
  if (n >= 1 && text[n - 1] == '\'') {
    text.pop_back();
  } else if (n >= 2 && text[n - 2] == '\'' && IsSpellLetter(static_cast<unsigned char>(text[n - 1]))) {
    text.resize(n - 2);
  }
  if (!text.empty()) {
    if (text.size() > 1 && text[1] == '\'') {
      text.erase(0, 2);
    } else if (text[0] == '\'') {
      text.erase(0, 1);
    }
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') {
      text.resize(i);
      break;
    }
  }
  for (char& c : text) c = static_cast<char>(SpellToLower(static_cast<unsigned char>(c)));
  std::memcpy(key, text.c_str(), text.size() + 1);
  return static_cast<int>(text.size());
}

std::int16_t LookupWord(int session, const char* key, char* buffer, int bufferSize) {
  for (int i = 0; i < kMaxSlots; ++i) {
    SpellSlot* slot = GetSpellSlot(session, i);
    if (!slot) continue;
    const std::int16_t answer = AskSlot(*slot, key, buffer, bufferSize);
    // The lowest slot that knows the key decides; a slot that gives a negative answer is passed
    // over.
    if (answer >= 0 && !(answer & kMisspelled)) return answer;
  }
  return kMisspelled;
}

std::int16_t CheckWord(int session, std::uint32_t options, const char* word, char* buffer, int bufferSize) {
  // Both are taken from the word itself, since the key has lost its capitals.
  const bool mixedCase = HasMixedCase(word);
  const bool noLowerAfterFirst = !HasLowerAfterFirst(word);
  char key[kMaxWordLength + 1];
  if (NormalizeWord(word, key) == 0) return 0;
  if (bufferSize > 0) {
    const std::size_t n = strnlen(word, static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, word, n);
    buffer[n] = '\0';
  }
  const unsigned char first = At(word, 0);
  // An accepting option ends the check here, before any report or lookup can add a bit.
  if ((options & kAcceptCapitalised) && IsSpellUpper(first)) return 0;
  if ((options & kAcceptMixedCase) && mixedCase) return 0;
  if ((options & kAcceptUpperCase) && noLowerAfterFirst) return 0;
  if ((options & kAcceptNonLetters) && HasNonLetter(word)) return 0;
  std::int16_t result = 0;
  if (options & kReportNotCapitalised) {
    if (!IsSpellUpper(first)) result |= kNotCapitalised;
    if (bufferSize > 0) buffer[0] = static_cast<char>(SpellToUpper(At(buffer, 0)));
  }
  if ((options & kReportMixedCase) && mixedCase) {
    result |= kMixedCase;
    if (bufferSize > 0) {
      for (char* c = buffer; *c; ++c) *c = static_cast<char>(SpellToLower(static_cast<unsigned char>(*c)));
      // "hOuSe" becomes "house" and "McDonald" becomes "Mcdonald".
      if (IsSpellUpper(first)) buffer[0] = static_cast<char>(SpellToUpper(At(buffer, 0)));
    }
  }
  if (options & kLookUp) {
    std::int16_t found = LookupWord(session, key, buffer, bufferSize);
    if (found < 0) return found;
    // Pieces are tried after the whole key has failed, so an entry with an apostrophe inside is
    // still found as one word.
    if ((found & kMisspelled) && (options & kElisionPieces)) found = LookupPieces(session, key);
    if (found < 0) return found;
    result = static_cast<std::int16_t>(result | found);
  }
  if ((options & kReportNonLetters) && (result & kMisspelled) && HasNonLetter(word)) result |= kMisspelledNonLetters;
  return result;
}

}  // namespace spell
