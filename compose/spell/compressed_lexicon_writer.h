// Makes a compressed lexicon (".clx") from a word list, in the layout CompressedLexicon reads.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace spell {

struct LexiconWriteResult {
  std::size_t written = 0;
  // Words with a character the letter codes cannot hold, longer than 30 characters, or whose
  // first two letters have no bucket.
  std::size_t unrepresentable = 0;
  // Words no check looks up, because it strips their leading apostrophe, elided article or
  // "'s"-style ending first ("'tis", "o'clock", "John's", "can't").
  std::size_t unreachable = 0;
  // Words a full block had no room for, longest first; the caller may keep them elsewhere.
  std::vector<std::string> overflow;
  std::string error;
};

// Up to 32 endings of 3 to 12 letters that save the most codes in these (lower-case) words.
std::vector<std::string> ChooseFragments(const std::vector<std::string>& words);

// Words are Windows-1252 in any case, in any order, repeats allowed. False with an error text
// when the file cannot be written or there are too many short words.
bool WriteCompressedLexicon(const std::string& path, const std::vector<std::string>& words, int language,
                            const std::vector<std::string>& fragments, LexiconWriteResult& result);

}  // namespace spell
