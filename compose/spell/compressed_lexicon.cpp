/*
 * Looks words up in a compressed lexicon file without holding all its blocks in memory. Open reads
 * the header, the fragments, the short words and the directory. Contains answers one- and
 * two-letter words from the short table; for a longer one LoadBlock fetches the block of its first
 * two letters, evicting older blocks if needed, and ScanBlock decodes it word by word until the
 * answer is certain. Loading changes the file position, the clock and the remaining cache
 * allowance, so concurrent lookups on one object need outside locking.
 */
#include "compose/spell/compressed_lexicon.h"

#include <algorithm>
#include <cstring>

#include "compose/spell/spell_engine.h"
#include "foundation/little_endian.h"

namespace spell {
namespace {

bool ReadExactly(std::FILE* file, std::uint8_t* buffer, std::size_t size) {
  return std::fread(buffer, 1, size, file) == size;
}

// The short-word table's order and key: the two bytes, the second NUL for one letter.
std::string ShortKey(const char* word) {
  std::string key(2, '\0');
  key[0] = word[0];
  key[1] = word[0] ? word[1] : '\0';
  return key;
}

// Walks the packed codes of one group, handing each complete word on.
class GroupDecoder {
 public:
  GroupDecoder(const std::uint8_t* codes, std::size_t length, const char prefix[3], const std::vector<std::string>& fragments)
      : codes(codes), codeCount(length / 2 * 3), fragments(fragments) {
    std::memcpy(word, prefix, 3);
  }

  // Calls offer for each word the scan sees; stops when offer returns false.
  template <class Offer>
  void Run(Offer offer) {
    std::size_t position = 3;
    std::size_t previousLength = 0;
    bool first = true;
    int code;
    while ((code = Next()) >= 0) {
      if (code <= 26) {
        if (!Put(position, code == 0 ? '\'' : static_cast<char>('a' + code - 1))) return;
      } else if (code == clx::kSkipCode) {
        // The letters to keep are still in the buffer from the word before: after "abcdef", skip 1
        // and then x, y leave d at index 3 and make "abcdxy".
        const int n = Next();
        if (n < 0 || position + static_cast<std::size_t>(n) > kMaxWordLength) return;
        position += static_cast<std::size_t>(n);
      } else if (code == clx::kFragmentCode) {
        const int n = Next();
        if (n < 0) return;
        if (static_cast<std::size_t>(n) < fragments.size()) {
          for (char c : fragments[static_cast<std::size_t>(n)]) {
            if (!Put(position, c)) return;
          }
        }
      } else if (code == clx::kExtendCode) {
        // Goes on from the end of the previous word: after "abcd", this code and then e, s make
        // "abcdes".
        position = previousLength;
      } else if (code == clx::kAccentCode) {
        const int n = Next();
        if (n < 0 || n >= static_cast<int>(sizeof clx::kAccented)) return;
        if (!Put(position, static_cast<char>(clx::kAccented[n]))) return;
      } else {
        word[position] = '\0';
        // An end code with no letters yields the bare three-letter prefix, but only as the group's
        // first word; later ones are dropped.
        if ((first || position > 3) && !offer(word)) return;
        first = false;
        previousLength = position;
        position = 3;
      }
    }
  }

 private:
  int Next() {
    if (index >= codeCount) return -1;
    // Code 4, for example, lies in the second 16-bit word (byte 2), shifted by 5 bits. The top bit
    // of each word is unused.
    const std::uint16_t packed = GetLE16(codes + index / 3 * 2);
    const int code = (packed >> (5 * (index % 3))) & 0x1F;
    ++index;
    return code;
  }

  bool Put(std::size_t& position, char c) {
    // word has one byte beyond kMaxWordLength, so the closing NUL fits even after the longest
    // word.
    if (position >= kMaxWordLength) return false;
    word[position++] = c;
    return true;
  }

  const std::uint8_t* codes;
  std::size_t codeCount;
  std::size_t index = 0;
  const std::vector<std::string>& fragments;
  char word[kMaxWordLength + 1] = {};
};

// The scan's own comparison: 0 found, negative when the word cannot follow, positive to go on.
int CompareForScan(const char* searched, const char* decoded) {
  for (std::size_t i = 0;; ++i) {
    const unsigned char s = static_cast<unsigned char>(searched[i]);
    const unsigned char d = static_cast<unsigned char>(decoded[i]);
    if (s != d) {
      // The end of a word ranks below any letter: looking for "abcd", a decoded "abc" goes on,
      // while looking for "abc", a decoded "abcd" stops. The words of a group must be sorted this
      // way.
      const int difference = (s ? LetterCode(s) : -1) - (d ? LetterCode(d) : -1);
      return difference < 0 ? -1 : 1;
    }
    if (s == 0) return 0;
  }
}

}  // namespace

int BucketOf(unsigned char first, unsigned char second) {
  const int a = LetterCode(first);
  const int b = LetterCode(second);
  if (a < 0 || b < 0 || a >= kBucketLetters || b >= kBucketLetters) return -1;
  return a * kBucketLetters + b;
}

std::int16_t CompressedLexicon::Probe(const char* path, int& language) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return kFileError;
  std::uint8_t header[clx::kHeaderSize];
  const bool complete = ReadExactly(file, header, sizeof header);
  std::fclose(file);
  if (!complete) return kBadLexicon;
  language = GetLE16(header + clx::kLanguageOffset);
  return 0;
}

std::int16_t CompressedLexicon::Open(const char* path, std::int32_t cacheLimit, CompressedLexicon*& result) {
  result = nullptr;
  // Owned here until release, so an early return also closes the file through the destructor.
  std::unique_ptr<CompressedLexicon> lexicon(new (std::nothrow) CompressedLexicon);
  if (!lexicon) return kOutOfMemory;
  lexicon->file = std::fopen(path, "rb");
  if (!lexicon->file) return kFileError;
  std::uint8_t header[clx::kHeaderSize];
  if (!ReadExactly(lexicon->file, header, sizeof header) || GetLE32(header + clx::kMagicOffset) != clx::kMagic) {
    return kBadLexicon;
  }
  const int shortCount = GetLE16(header + clx::kShortCountOffset);
  const int directoryCount = GetLE16(header + clx::kDirectoryCountOffset);
  if (shortCount >= clx::kMaxShortWords) return kBadLexicon;
  lexicon->language = GetLE16(header + clx::kLanguageOffset);
  const char* text = reinterpret_cast<const char*>(header + clx::kFragmentsOffset);
  const char* end = text + clx::kFragmentsSize;
  while (text < end && lexicon->fragments.size() < clx::kMaxFragments) {
    const std::size_t length = strnlen(text, static_cast<std::size_t>(end - text));
    // An empty string still takes a number, because codes refer to fragments by position. A long
    // one is cut to 12 bytes, but the step to the next covers its full length.
    lexicon->fragments.emplace_back(text, std::min(length, clx::kMaxFragmentLength));
    text += length + 1;
  }
  std::vector<std::uint8_t> table(static_cast<std::size_t>(shortCount) * 2);
  if (!ReadExactly(lexicon->file, table.data(), table.size())) return kBadLexicon;
  // The explicit length keeps the NUL of a one-letter entry. The order is taken from the file, and
  // the binary search in Contains relies on it being ascending by byte.
  for (int i = 0; i < shortCount; ++i) lexicon->shortWords.emplace_back(reinterpret_cast<const char*>(&table[i * 2]), 2);
  lexicon->buckets.resize(kBucketCount);
  std::uint16_t largest = 0;
  for (int i = 0; i < directoryCount; ++i) {
    std::uint8_t entry[clx::kDirectoryEntrySize];
    if (!ReadExactly(lexicon->file, entry, sizeof entry)) return kBadLexicon;
    const int bucket = BucketOf(entry[6], entry[7]);
    if (bucket < 0 || lexicon->buckets[bucket]) return kBadLexicon;
    auto record = std::make_unique<BlockRecord>();
    record->offset = GetLE32(entry);
    record->size = GetLE16(entry + 4);
    record->first = entry[6];
    record->second = entry[7];
    largest = std::max(largest, record->size);
    lexicon->buckets[bucket] = std::move(record);
  }
  // LoadBlock could never make room for the largest block under a smaller limit. A negative limit
  // means no limit.
  if (cacheLimit >= 0 && cacheLimit < largest) return kOutOfMemory;
  lexicon->cacheLimit = cacheLimit;
  result = lexicon.release();
  return 0;
}

CompressedLexicon::~CompressedLexicon() {
  if (file) std::fclose(file);
}

bool CompressedLexicon::Contains(const char* key) {
  if (!key[0]) return false;
  if (!key[1] || !key[2]) {
    return std::binary_search(shortWords.begin(), shortWords.end(), ShortKey(key),
                              [](const std::string& a, const std::string& b) {
                                return std::memcmp(a.data(), b.data(), 2) < 0;
                              });
  }
  const int bucket = BucketOf(static_cast<unsigned char>(key[0]), static_cast<unsigned char>(key[1]));
  if (bucket < 0 || !buckets[bucket] || LoadBlock(bucket) != 0) return false;
  return ScanBlock(*buckets[bucket], key, true, nullptr);
}

std::int16_t CompressedLexicon::LoadBlock(int bucket) {
  ++clock;
  BlockRecord* record = buckets[static_cast<std::size_t>(bucket)].get();
  if (!record) return kNoFreeSession;
  if (record->data) {
    record->lastUse = clock;
    return 0;
  }
  if (record->size == 0) return kNoFreeSession;
  // cacheLimit is what is left, not the total. With 10 bytes left and blocks of 60 and 30 loaded,
  // a request for 50 evicts the older; if that is the 60, 70 are left, and 20 after the load.
  while (cacheLimit >= 0 && cacheLimit < record->size) {
    BlockRecord* oldest = nullptr;
    for (const auto& other : buckets) {
      if (other && other->data && (!oldest || other->lastUse < oldest->lastUse)) oldest = other.get();
    }
    if (!oldest) break;
    oldest->data.reset();
    cacheLimit += oldest->size;
  }
  record->data.reset(new (std::nothrow) std::uint8_t[record->size]);
  if (!record->data) return kOutOfMemory;
  if (std::fseek(file, static_cast<long>(record->offset), SEEK_SET) != 0 || !ReadExactly(file, record->data.get(), record->size)) {
    record->data.reset();
    return kBadLexicon;
  }
  record->lastUse = clock;
  // Charged only once the read has succeeded, so a failed load takes nothing from the allowance.
  if (cacheLimit >= 0) cacheLimit -= record->size;
  return 0;
}

bool CompressedLexicon::ScanBlock(const BlockRecord& record, const char* word, bool matchThirdLetter,
                                  const Visitor* visitor) const {
  if (!record.data) return false;
  const unsigned char third = static_cast<unsigned char>(word[0] && word[1] ? word[2] : 0);
  const std::uint8_t* data = record.data.get();
  std::size_t at = 0;
  while (at + 4 <= record.size) {
    const std::size_t length = GetLE16(data + at);
    const unsigned char groupThird = data[at + 2];
    if (at + 4 + length > record.size) return false;
    const std::size_t next = at + 4 + length;
    // The groups ascend by third byte, so a greater one means that the word is not there.
    if (matchThirdLetter && groupThird > third) return false;
    if (!matchThirdLetter || groupThird == third) {
      const char prefix[3] = {static_cast<char>(record.first), static_cast<char>(record.second), static_cast<char>(groupThird)};
      // Stays positive when the group runs out without a decision, and the scan moves on to the
      // next group.
      int outcome = 1;
      GroupDecoder(data + at + 4, length, prefix, fragments).Run([&](const char* decoded) {
        outcome = visitor ? (*visitor)(decoded) : CompareForScan(word, decoded);
        return outcome > 0;
      });
      if (outcome == 0) return true;
      if (outcome < 0) return false;
    }
    at = next;
  }
  return false;
}

}  // namespace spell
