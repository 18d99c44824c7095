/*
 * Builds the ranked suggestions for one word from the lexicons open in a session. SuggestWords
 * normalises the word into a key and passes it to each occupied slot, by scored scan or by direct
 * lookup, and last of all tries to split the key in two. What these steps find goes into one
 * CandidateList, which ranks, drops repeats and keeps to the caller's limit. The key is used for
 * matching only: the word as written comes back at the end, when ApplyCasePattern shapes each
 * candidate for the output buffer.
 */
#include "compose/spell/spell_suggest.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "compose/spell/spell_chars.h"
#include "compose/spell/spell_check.h"
#include "compose/spell/spell_engine.h"
#include "compose/spell/spell_session.h"

namespace spell {
namespace {

// Just below 100, the score of a candidate that matches the key letter for letter, so a stored
// replacement ranks above every merely similar word.
constexpr int kReplacementScore = 99;
constexpr int kDeepestLevel = 3;

int CodeOf(char c) { return c ? LetterCode(static_cast<unsigned char>(c)) : -1; }
int ClassOf(char c) { return SoundClass(static_cast<unsigned char>(c)); }

std::string Cut(std::string text, std::size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

// Whether a bucket of first letters with sound classes f and g is scanned at a level, and
// whether only the groups of the key's third letter are.
bool LevelSelects(int level, int f, int g, int k1, int k2, int k3) {
  // The three pairs are the key's own first two sounds, those two swapped, and the first with the
  // third. The last one reaches words when the key's second letter is surplus: "sxtop" still scans
  // the bucket of "st".
  if (level <= 1) return (f == k1 && g == k2) || (f == k2 && g == k1) || (f == k1 && g == k3);
  if (level == 2) return f == k1 || (f == k2 && g == k1);
  return true;
}

// Scans the compressed lexicon's buckets of one level; the number of words added.
int ScanLevel(CompressedLexicon& lexicon, const char* key, int level, CandidateList& list) {
  const int k1 = ClassOf(key[0]);
  const int k2 = ClassOf(key[1]);
  // A one-letter key ends at key[1], so key[2] would lie beyond its terminator and must not be
  // read.
  const int k3 = key[1] ? ClassOf(key[2]) : ClassOf('\0');
  int found = 0;
  const CompressedLexicon::Visitor visitor = [&](const char* word) {
    const int score = ScoreSimilarity(key, word);
    if (score > 0) {
      list.InsertSpellCandidate(word, score);
      // Counts each word that scores, even one the list turns down as a repeat or for want of
      // room, because the count tells AddCompressed whether the level matched anything.
      ++found;
    }
    return 1;
  };
  for (int bucket = 0; bucket < kBucketCount; ++bucket) {
    const BlockRecord* record = lexicon.GetBucket(bucket);
    if (!record) continue;
    if (!LevelSelects(level, ClassOf(static_cast<char>(record->first)), ClassOf(static_cast<char>(record->second)), k1, k2, k3)) continue;
    // The block must be loaded before it is scanned; a bucket that fails to load is passed over
    // and the others still contribute.
    if (lexicon.LoadBlock(bucket) != 0) continue;
    lexicon.ScanBlock(*record, key, level == 0, &visitor);
  }
  return found;
}

// Short words are scored whatever the depth. A depth of 0 or more then scans exactly one level,
// with 3 as the ceiling; a negative depth widens from level 1 until a level finds something. Hits
// among the short words do not stop that widening.
void AddCompressed(CompressedLexicon& lexicon, const char* key, int depth, CandidateList& list) {
  for (const std::string& entry : lexicon.GetShortWords()) {
    const std::string word(entry.c_str());
    const int score = ScoreSimilarity(key, word.c_str());
    if (score > 0) list.InsertSpellCandidate(word.c_str(), score);
  }
  if (depth >= 0) {
    ScanLevel(lexicon, key, std::min(depth, kDeepestLevel), list);
    return;
  }
  for (int level = 1; level <= kDeepestLevel && ScanLevel(lexicon, key, level, list) == 0; ++level) {
  }
}

// A word list is scored entry by entry; any other type is searched for the key itself, and its
// replacement is offered.
void AddText(const SpellSlot& slot, const char* key, CandidateList& list) {
  if (slot.type == kWordList) {
    for (int i = 0; i < slot.text->GetCount(); ++i) {
      const int score = ScoreSimilarity(key, slot.text->GetWord(i).c_str());
      if (score > 0) list.InsertSpellCandidate(slot.text->GetWord(i).c_str(), score);
    }
    return;
  }
  char replacement[kMaxWordLength + 1];
  if (slot.text->Find(key, replacement, sizeof replacement) == 0) list.InsertSpellCandidate(replacement, kReplacementScore);
}

// Two known words that run together in the key.
void AddSplits(int session, const char* key, CandidateList& list) {
  const std::string text(key);
  for (std::size_t k = 1; k < text.size(); ++k) {
    const std::string left = text.substr(0, k);
    // Leaves room for at least one letter and keeps the right half within the engine's word
    // length.
    const std::string right = Cut(text.substr(k), kMaxWordLength - 1);
    if (CheckWord(session, kLookUp, left.c_str(), nullptr, 0) & kMisspelled) continue;
    if (CheckWord(session, kLookUp, right.c_str(), nullptr, 0) & kMisspelled) continue;
    const std::string candidate = left + ' ' + right;
    // For "alot" the cut after "a" gives "a lot". If the space shares no sound class with "l" or
    // "o", the points are 6 + 2 + 6 + 6, less 1 for the length, so 19 * 100 / 24 = 79.
    list.InsertSpellCandidate(candidate.c_str(), ScoreSimilarity(key, candidate.c_str()));
  }
}

}  // namespace

// Walks both words in step, looking one letter ahead to recognise a swap, a surplus letter or a
// missing one. Equal letters earn 6 points and letters of one sound class 5, so 6 per letter of
// word is the most possible and the result stays within 100. The measure is relative to word, so
// exchanging the arguments can change it.
int ScoreSimilarity(const char* word, const char* candidate) {
  const int lengthW = static_cast<int>(std::strlen(word));
  const int lengthC = static_cast<int>(std::strlen(candidate));
  if (std::abs(lengthW - lengthC) > 2) return 0;
  int s = 0;
  int i = 0;
  int j = 0;
  while (i < lengthW && j < lengthC) {
    const char w = word[i];
    const char c = candidate[j];
    // At the last letter this reads the terminator, which CodeOf maps to -1.
    const char nextW = word[i + 1];
    const char nextC = candidate[j + 1];
    if (ClassOf(c) == ClassOf(w)) {
      s += CodeOf(c) == CodeOf(w) ? 6 : 5;
      i += 1;
      j += 1;
    } else if (ClassOf(c) == ClassOf(nextW) && ClassOf(nextC) == ClassOf(w)) {
      // Two swapped letters earn 4 together instead of 12. "teh" against "the" gives 6 + 4 = 10,
      // and 10 * 100 / 18 = 55, provided "e" and "h" differ in class.
      s += (CodeOf(c) != CodeOf(nextW) || CodeOf(nextC) != CodeOf(w)) ? 3 : 4;
      i += 2;
      j += 2;
    } else if (ClassOf(c) == ClassOf(nextW)) {
      // The word has a letter too many here: skip it and pair the next one with the candidate's
      // letter.
      s += CodeOf(c) != CodeOf(nextW) ? 1 : 2;
      i += 2;
      j += 1;
    } else if (ClassOf(nextC) == ClassOf(w)) {
      // The word lacks a letter here, so the candidate moves on by two.
      s += CodeOf(nextC) != CodeOf(w) ? 1 : 2;
      i += 1;
      j += 2;
    } else {
      s += IsVowelClass(ClassOf(c)) == IsVowelClass(ClassOf(w)) ? 1 : 0;
      i += 1;
      j += 1;
    }
  }
  // Charges for the tail the loop never reached: "cat" against "cats" gets 18 - 1 = 17 points,
  // hence 94.
  s = std::max(0, s - std::abs(lengthW - lengthC));
  return s * 100 / (lengthW ? 6 * lengthW : 1);
}

// The first arrival of a word keeps its score, even when a later one would score higher, so the
// order of the slots matters. With a limit of 3 and scores 90, 80, 80, a new 80 is refused, while
// an 85 goes in second and pushes out the last 80.
void CandidateList::InsertSpellCandidate(const char* word, int score) {
  for (const SpellCandidate& listed : candidates) {
    if (CompareWordsNoCase(listed.word.c_str(), word) == 0) return;
  }
  const auto at = std::find_if(candidates.begin(), candidates.end(), [score](const SpellCandidate& c) { return c.score < score; });
  if (candidates.size() >= maxCount && at == candidates.end()) return;
  candidates.insert(at, SpellCandidate{Cut(word, kMaxWordLength), score});
  if (candidates.size() > maxCount) candidates.pop_back();
}

std::string ApplyCasePattern(const char* written, const char* candidate) {
  const std::size_t writtenLength = std::strlen(written);
  std::string result;
  std::string rest(candidate);
  const char* pattern = written;
  // A leading apostrophe, or one letter and an apostrophe, is copied as written and left out of
  // the pattern, so that the candidate's first letter lines up with the letter after it: "l'Ami"
  // with "ami" gives "l'Ami".
  if (written[0] == '\'') {
    result = "'";
    rest = Cut(rest, kMaxWordLength - 1);
    pattern += 1;
  } else if (written[0] && written[1] == '\'') {
    result.assign(written, 2);
    rest = Cut(rest, kMaxWordLength - 2);
    pattern += 2;
  }
  bool allUpper = true;
  for (const char* p = pattern; *p; ++p) {
    if (IsSpellLower(static_cast<unsigned char>(*p))) allUpper = false;
  }
  const std::size_t patternLength = std::strlen(pattern);
  for (std::size_t k = 0; k < rest.size(); ++k) {
    if (rest[k] == '\'') continue;
    const unsigned char model = k < patternLength ? static_cast<unsigned char>(pattern[k]) : 0;
    // Letters follow the written word position by position. Beyond its end, only a word without
    // lower-case letters keeps capitalising: "TEH" turns "these" into "THESE", "Teh" into "These".
    // Nothing is ever lowered, so a candidate's own capitals survive.
    const bool upper = IsSpellUpper(model) || (!IsSpellLower(model) && allUpper);
    if (upper) rest[k] = static_cast<char>(SpellToUpper(static_cast<unsigned char>(rest[k])));
  }
  result += rest;
  // Puts back a final apostrophe and letter: "John's" with "joan" gives "Joan's".
  if (writtenLength >= 2 && written[writtenLength - 2] == '\'' && IsSpellLetter(static_cast<unsigned char>(written[writtenLength - 1]))) {
    const unsigned char letter = static_cast<unsigned char>(written[writtenLength - 1]);
    result += '\'';
    result += static_cast<char>(allUpper ? SpellToUpper(letter) : letter);
  } else if (writtenLength >= 2 && written[writtenLength - 1] == '\'') {
    result += '\'';
  }
  return Cut(result, kMaxWordLength);
}

// Fills buffer with the candidates one after another, each with its terminator, and an empty
// string after the last. The scores array needs room for maxCount values.
std::int16_t SuggestWords(int session, const char* word, int depth, char* buffer, int bufferSize, std::int16_t* scores,
                          int maxCount) {
  if (bufferSize > 0) buffer[0] = '\0';
  char key[kMaxWordLength + 1];
  if (NormalizeWord(word, key) == 0) return 0;
  CandidateList list(std::max(maxCount, 0));
  for (int i = 0; i < kMaxSlots; ++i) {
    SpellSlot* slot = GetSpellSlot(session, i);
    if (!slot) continue;
    if (slot->kind == SpellSlot::kCompressed) {
      AddCompressed(*slot->compressed, key, depth, list);
    } else {
      AddText(*slot, key, list);
    }
  }
  AddSplits(session, key, list);
  int used = 0;
  for (std::size_t i = 0; i < list.Get().size(); ++i) {
    const std::string shown = ApplyCasePattern(word, list.Get()[i].word.c_str());
    const int length = static_cast<int>(shown.size());
    // The comparison reserves one byte for the closing empty string: "the" and "then" take 4 + 5 +
    // 1 = 10 bytes, and a buffer of 9 is refused. Entries copied before the refusal stay in the
    // buffer.
    if (used + length + 1 >= bufferSize) return kBufferTooShort;
    std::memcpy(buffer + used, shown.c_str(), shown.size() + 1);
    used += length + 1;
    scores[i] = static_cast<std::int16_t>(list.Get()[i].score);
  }
  if (bufferSize > used) buffer[used] = '\0';
  return 0;
}

}  // namespace spell
