// Suggestions for a misspelt word: likeness scores, the ranked candidate list, the search over
// a session's slots, and the writer's capitalisation given back to each candidate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace spell {

// 0-100; 0 whenever the lengths differ by more than 2.
int ScoreSimilarity(const char* word, const char* candidate);

struct SpellCandidate {
  std::string word;  // at most 30 characters
  int score = 0;
};

// Descending by score, a newcomer after its equals; a word already listed (in any case) is
// dropped; a full list drops its last.
class CandidateList {
 public:
  explicit CandidateList(int maxCount) : maxCount(maxCount) {}
  void InsertSpellCandidate(const char* word, int score);
  const std::vector<SpellCandidate>& Get() const { return candidates; }

 private:
  std::size_t maxCount;
  std::vector<SpellCandidate> candidates;
};

// The candidate in the capitalisation (and elided article or possessive) of the word as written.
std::string ApplyCasePattern(const char* written, const char* candidate);

std::int16_t SuggestWords(int session, const char* word, int depth, char* buffer, int bufferSize, std::int16_t* scores,
                          int maxCount);

}  // namespace spell
