// A ".clx" word list from damaged bytes: it opens or is refused, every block reads or is
// refused, and every word its codes decode to is a word the checker can hold. Looking words
// up, with a cache small enough to drop blocks, never reads outside what was loaded.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "compose/spell/compressed_lexicon.h"
#include "compose/spell/spell_engine.h"
#include "fuzz/fuzz_home.h"

namespace {

// The decoded words of every block, checked for length as they come.
std::vector<std::string> DecodeAll(spell::CompressedLexicon& lexicon) {
  std::vector<std::string> words;
  const spell::CompressedLexicon::Visitor visitor = [&](const char* word) {
    if (std::strlen(word) > spell::kMaxWordLength) std::abort();
    if (words.size() < 64) words.emplace_back(word);
    return 1;
  };
  for (int bucket = 0; bucket < spell::kBucketCount; ++bucket) {
    if (lexicon.LoadBlock(bucket) != 0) continue;
    lexicon.ScanBlock(*lexicon.GetBucket(bucket), "", false, &visitor);
  }
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome& home = FuzzHome::Get();
  home.Clear();
  const std::string path = home.Path() + "fuzz.clx";
  WriteFile(path, AsText(data, size));
  int language = 0;
  spell::CompressedLexicon::Probe(path.c_str(), language);
  std::vector<std::string> words;
  for (std::int32_t cacheLimit : {-1, 0x10000}) {
    spell::CompressedLexicon* opened = nullptr;
    if (spell::CompressedLexicon::Open(path.c_str(), cacheLimit, opened) != 0) {
      if (opened) std::abort();
      return 0;
    }
    std::unique_ptr<spell::CompressedLexicon> lexicon(opened);
    if (words.empty()) words = DecodeAll(*lexicon);
    for (const std::string& word : words) lexicon->Contains(word.c_str());
    for (const char* word : {"a", "at", "cat", "catalogue", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"}) lexicon->Contains(word);
  }
  return 0;
}
