/*
 * Builds a compressed lexicon file from a plain word list, in the layout that CompressedLexicon
 * reads. WriteCompressedLexicon lowers and filters the words, sends those under three letters to
 * the short table and the others to a bucket by their first two letters; BuildBlock then packs
 * each bucket, group by third letter, through PackGroup and CodePacker. Blocks, header and
 * directory are complete in memory before the file is opened, because the directory needs the
 * block sizes. ChooseFragments is a separate step whose result can be passed in as the fragments.
 */
#include "compose/spell/compressed_lexicon_writer.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>

#include "compose/spell/compressed_lexicon.h"
#include "compose/spell/spell_chars.h"
#include "compose/spell/spell_engine.h"
#include "foundation/little_endian.h"

namespace spell {
namespace {

constexpr std::size_t kMaxBlockSize = 0xFFFF;

bool Representable(const std::string& word) {
  if (word.empty() || word.size() > kMaxWordLength) return false;
  for (char c : word) {
    if (LetterCode(static_cast<unsigned char>(c)) < 0) return false;
  }
  return word.size() < 3 || BucketOf(static_cast<unsigned char>(word[0]), static_cast<unsigned char>(word[1])) >= 0;
}

// A word ending in an apostrophe stays: it is a piece of an elided word ("qu'").
bool Unreachable(const std::string& word) {
  // An apostrophe in second place drops "l'eau", one before the last letter drops "don't"; "l'"
  // stays, since it has only two letters. The word must not be empty.
  const std::size_t n = word.size();
  return word[0] == '\'' || (n > 2 && word[1] == '\'') ||
         (n >= 2 && word[n - 2] == '\'' && IsSpellLetter(static_cast<unsigned char>(word.back())));
}

// The order inside a group: by letter code, a word before its extensions.
bool LetterCodeLess(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The reader stops at the first word that ranks after the one sought, so this order must agree
    // with CompareForScan.
    const int x = LetterCode(static_cast<unsigned char>(a[i]));
    const int y = LetterCode(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

class CodePacker {
 public:
  void Add(int code) { codes.push_back(static_cast<std::uint8_t>(code)); }
  // Rounded up to whole 16-bit words: 4 codes take 4 bytes. BuildBlock writes this as the group
  // length, so it must equal what AppendTo adds.
  std::size_t ByteSize() const { return (codes.size() + 2) / 3 * 2; }
  // Unused codes of the last 16-bit word only move the output position; they make no word.
  void AppendTo(std::vector<std::uint8_t>& out) const {
    for (std::size_t i = 0; i < codes.size(); i += 3) {
      std::uint16_t packed = 0;
      for (std::size_t k = 0; k < 3; ++k) {
        const int code = i + k < codes.size() ? codes[i + k] : clx::kExtendCode;
        // Codes 1, 2 and 31 give 1 + 64 + 31744 = 31809, stored as 0x41, 0x7C. Nothing is masked,
        // so a code must be below 32.
        packed = static_cast<std::uint16_t>(packed | (code << (5 * k)));
      }
      out.push_back(static_cast<std::uint8_t>(packed));
      out.push_back(static_cast<std::uint8_t>(packed >> 8));
    }
  }

 private:
  std::vector<std::uint8_t> codes;
};

void AddLetter(CodePacker& packer, unsigned char c) {
  if (c == '\'') {
    packer.Add(0);
  } else if (c >= 'a' && c <= 'z') {
    packer.Add(c - 'a' + 1);
  } else {
    const auto* at = std::find(std::begin(clx::kAccented), std::end(clx::kAccented), c);
    // Two codes, the second being the index in the table: 0xE1 gives 30, then 2.
    packer.Add(clx::kAccentCode);
    packer.Add(static_cast<int>(at - std::begin(clx::kAccented)));
  }
}

// One group: the words after the prefix letters, each coded against the one before.
CodePacker PackGroup(const std::vector<std::string>& words, const std::vector<std::string>& fragments) {
  CodePacker packer;
  const std::string* previous = nullptr;
  for (const std::string& word : words) {
    std::size_t at = 3;
    if (previous) {
      std::size_t shared = 0;
      while (shared < word.size() && shared < previous->size() && word[shared] == (*previous)[shared]) ++shared;
      // "walk" then "walks" shares 4, the whole previous word: one extend code, then s. "walked"
      // then "walking" shares 4 of 6: skip with 1, then the rest. Sharing only the prefix needs no
      // code.
      if (shared == previous->size() && shared > 3) {
        packer.Add(clx::kExtendCode);
        at = shared;
      } else if (shared > 3) {
        packer.Add(clx::kSkipCode);
        packer.Add(static_cast<int>(shared - 3));
        at = shared;
      }
    }
    while (at < word.size()) {
      std::size_t best = fragments.size();
      for (std::size_t f = 0; f < fragments.size(); ++f) {
        const std::string& fragment = fragments[f];
        // A fragment costs two codes, so one under three letters is not used; that also keeps an
        // empty one from matching without moving on. The longest match wins, the earlier on a tie.
        if (fragment.size() >= 3 && word.compare(at, fragment.size(), fragment) == 0 &&
            (best == fragments.size() || fragment.size() > fragments[best].size())) {
          best = f;
        }
      }
      if (best < fragments.size()) {
        packer.Add(clx::kFragmentCode);
        packer.Add(static_cast<int>(best));
        at += fragments[best].size();
      } else {
        AddLetter(packer, static_cast<unsigned char>(word[at++]));
      }
    }
    // A three-letter word is this code alone. It must come first in its group to be read back, and
    // LetterCodeLess sorts it there.
    packer.Add(clx::kEndCode);
    previous = &word;
  }
  return packer;
}

struct Bucket {
  unsigned char first = 0;
  unsigned char second = 0;
  std::vector<std::uint8_t> block;
};

// The block of one bucket; words that do not fit go to overflow, the longest first.
std::vector<std::uint8_t> BuildBlock(std::vector<std::string> words, const std::vector<std::string>& fragments,
                                     std::vector<std::string>& overflow) {
  for (;;) {
    std::map<unsigned char, std::vector<std::string>> groups;
    // The map's ascending byte order is the one ScanBlock relies on to stop early.
    for (const std::string& word : words) groups[static_cast<unsigned char>(word[2])].push_back(word);
    std::vector<std::uint8_t> block;
    for (auto& [third, members] : groups) {
      std::sort(members.begin(), members.end(), LetterCodeLess);
      const CodePacker packer = PackGroup(members, fragments);
      // The length leaves out the four header bytes. One over 16 bits is cut below, but such a
      // block is also over the limit and is built again.
      const std::size_t length = packer.ByteSize();
      block.push_back(static_cast<std::uint8_t>(length));
      block.push_back(static_cast<std::uint8_t>(length >> 8));
      block.push_back(third);
      block.push_back(0);
      packer.AppendTo(block);
    }
    if (block.size() <= kMaxBlockSize) return block;
    // Drop about as many of the longest words as the block is over, then try again.
    std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    // With 1000 words and a block of 70000 bytes, 4465 over, 63 words go. At least one goes each
    // time, so the loop ends.
    const std::size_t drop = std::max<std::size_t>(1, (block.size() - kMaxBlockSize) * words.size() / block.size());
    overflow.insert(overflow.end(), words.begin(), words.begin() + static_cast<std::ptrdiff_t>(drop));
    words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(drop));
  }
}

}  // namespace

std::vector<std::string> ChooseFragments(const std::vector<std::string>& words) {
  std::map<std::string, std::size_t> counts;
  for (const std::string& word : words) {
    // An ending must leave three letters before it, since the prefix is not coded: "walking"
    // counts "ing" and "king" only. Words are taken as they stand, so they should be in lower case
    // already.
    for (std::size_t length = 3; length <= 6 && length + 3 <= word.size(); ++length) ++counts[word.substr(word.size() - length)];
  }
  std::vector<std::pair<std::size_t, std::string>> ranked;
  // The weight is the codes saved for plain letters, as a fragment costs two: "tion" 30 times
  // scores 60 and ranks before "ing" 50 times, which scores 50.
  for (const auto& [ending, count] : counts) ranked.emplace_back(count * (ending.size() - 2), ending);
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  std::vector<std::string> chosen;
  for (std::size_t i = 0; i < ranked.size() && chosen.size() < clx::kMaxFragments; ++i) chosen.push_back(ranked[i].second);
  return chosen;
}

bool WriteCompressedLexicon(const std::string& path, const std::vector<std::string>& words, int language,
                            const std::vector<std::string>& fragments, LexiconWriteResult& result) {
  std::set<std::string> shortWords;
  std::map<int, Bucket> buckets;
  std::map<int, std::vector<std::string>> bucketWords;
  std::set<std::string> seen;
  for (std::string word : words) {
    for (char& c : word) c = static_cast<char>(SpellToLower(static_cast<unsigned char>(c)));
    if (!Representable(word)) {
      ++result.unrepresentable;
      continue;
    }
    if (Unreachable(word)) {
      ++result.unreachable;
      continue;
    }
    // Checked after lowering, so words that differ only in case are written once; a duplicate
    // enters no count.
    if (!seen.insert(word).second) continue;
    if (word.size() < 3) {
      // The NUL makes a one-letter entry two bytes, the fixed width of the table.
      shortWords.insert(word.size() == 1 ? word + '\0' : word);
      continue;
    }
    const int bucket = BucketOf(static_cast<unsigned char>(word[0]), static_cast<unsigned char>(word[1]));
    buckets[bucket].first = static_cast<unsigned char>(word[0]);
    buckets[bucket].second = static_cast<unsigned char>(word[1]);
    bucketWords[bucket].push_back(word);
  }
  if (shortWords.size() >= static_cast<std::size_t>(clx::kMaxShortWords)) {
    result.error = "too many words of one or two letters: " + std::to_string(shortWords.size());
    return false;
  }
  std::vector<std::string> usedFragments(fragments.begin(), fragments.begin() + std::min<std::size_t>(fragments.size(), clx::kMaxFragments));
  // The reader cuts fragments to the same length, and 32 of 12 letters with their NULs just fill
  // the 416 bytes.
  for (std::string& fragment : usedFragments) fragment.resize(std::min(fragment.size(), clx::kMaxFragmentLength));
  const std::size_t overflowBefore = result.overflow.size();
  for (auto& [index, bucket] : buckets) bucket.block = BuildBlock(bucketWords[index], usedFragments, result.overflow);
  result.written = seen.size() - (result.overflow.size() - overflowBefore);

  std::vector<std::uint8_t> header(clx::kHeaderSize, 0);
  PutLE32(&header[clx::kMagicOffset], clx::kMagic);
  PutLE16(&header[clx::kShortCountOffset], static_cast<std::uint16_t>(shortWords.size()));
  PutLE16(&header[clx::kDirectoryCountOffset], static_cast<std::uint16_t>(buckets.size()));
  PutLE16(&header[clx::kLanguageOffset], static_cast<std::uint16_t>(language));
  std::size_t at = clx::kFragmentsOffset;
  for (const std::string& fragment : usedFragments) {
    std::copy(fragment.begin(), fragment.end(), header.begin() + static_cast<std::ptrdiff_t>(at));
    // The header is zeroed, so the extra step leaves the NUL that ends the fragment.
    at += fragment.size() + 1;
  }
  for (const std::string& word : shortWords) header.insert(header.end(), word.begin(), word.begin() + 2);
  // header already holds the short table here. With 10 short words and 3 buckets the first block
  // starts at 682 + 20 + 24 = 726.
  std::uint32_t offset = static_cast<std::uint32_t>(header.size() + buckets.size() * clx::kDirectoryEntrySize);
  for (const auto& [index, bucket] : buckets) {
    std::uint8_t entry[clx::kDirectoryEntrySize];
    PutLE32(entry, offset);
    PutLE16(entry + 4, static_cast<std::uint16_t>(bucket.block.size()));
    entry[6] = bucket.first;
    entry[7] = bucket.second;
    header.insert(header.end(), entry, entry + sizeof entry);
    offset += static_cast<std::uint32_t>(bucket.block.size());
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
  for (const auto& [index, bucket] : buckets) {
    out.write(reinterpret_cast<const char*>(bucket.block.data()), static_cast<std::streamsize>(bucket.block.size()));
  }
  // Closed before the test, so a failure of the last flush is seen too.
  out.close();
  if (!out) {
    result.error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace spell
