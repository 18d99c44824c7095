// A large read-only word list: short words in a table, longer ones front-coded in 5-bit letter
// codes, one block per pair of first letters, read from the file on first use and kept under
// a least-recently-used byte limit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compose/spell/spell_chars.h"

namespace spell {

// The ".clx" layout.
namespace clx {
constexpr std::uint32_t kMagic = 0x06191994;
constexpr std::size_t kMagicOffset = 256;
constexpr std::size_t kShortCountOffset = 260;
constexpr std::size_t kDirectoryCountOffset = 262;
constexpr std::size_t kLanguageOffset = 264;
constexpr std::size_t kFragmentsOffset = 266;
constexpr std::size_t kFragmentsSize = 416;
constexpr std::size_t kHeaderSize = 682;
constexpr std::size_t kDirectoryEntrySize = 8;
constexpr int kMaxShortWords = 440;  // the count must stay below
constexpr int kMaxFragments = 32;
constexpr std::size_t kMaxFragmentLength = 12;
// Packed codes besides 0 (apostrophe) and 1-26 (a-z).
constexpr int kSkipCode = 27;
constexpr int kFragmentCode = 28;
constexpr int kExtendCode = 29;
constexpr int kAccentCode = 30;
constexpr int kEndCode = 31;
// The accented letters behind code 30, by the code that follows it.
constexpr unsigned char kAccented[] = {0xDF, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9,
                                       0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5,
                                       0xF6, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFF};
}  // namespace clx

struct BlockRecord {
  std::uint32_t offset = 0;
  std::uint16_t size = 0;
  std::unique_ptr<std::uint8_t[]> data;
  unsigned char first = 0;
  unsigned char second = 0;
  std::uint32_t lastUse = 0;
};

class CompressedLexicon {
 public:
  // Given each decoded word; 0 ends the scan found, negative ends it not found, positive goes on.
  using Visitor = std::function<int(const char* word)>;

  static std::int16_t Probe(const char* path, int& language);
  static std::int16_t Open(const char* path, std::int32_t cacheLimit, CompressedLexicon*& result);
  ~CompressedLexicon();
  CompressedLexicon(const CompressedLexicon&) = delete;
  CompressedLexicon& operator=(const CompressedLexicon&) = delete;

  int GetLanguage() const { return language; }
  // The key is normalised (lower case).
  bool Contains(const char* key);

  // 0, -1 (no such block), -6 (the file failed) or -12.
  std::int16_t LoadBlock(int bucket);
  // With matchThirdLetter only the groups of word's third character are decoded. Without a
  // visitor, word itself is looked for.
  bool ScanBlock(const BlockRecord& record, const char* word, bool matchThirdLetter, const Visitor* visitor) const;

  const std::vector<std::string>& GetShortWords() const { return shortWords; }
  const BlockRecord* GetBucket(int bucket) const { return buckets[static_cast<std::size_t>(bucket)].get(); }
  bool IsLoaded(int bucket) const { return GetBucket(bucket) && GetBucket(bucket)->data; }

 private:
  CompressedLexicon() = default;

  int language = 0;
  std::vector<std::string> shortWords;
  std::vector<std::unique_ptr<BlockRecord>> buckets;
  std::FILE* file = nullptr;
  std::int32_t cacheLimit = -1;
  std::uint32_t clock = 0;
  std::vector<std::string> fragments;
};

// The bucket of a word's first two letters, or -1 when they have none.
int BucketOf(unsigned char first, unsigned char second);

}  // namespace spell
