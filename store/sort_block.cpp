/*
 * Sorts places, not records, in two stages. SortByKey copies each key into a pool and cuts the
 * places into blocks of neighbours; each block sorts itself on construction, and a heap then
 * merges them into q. Places start at 1, so slot 0 of q is left alone. The blocks hold just places
 * and prefixes, so the keys and their pool must live until the merge is done.
 */
#include "store/sort_block.h"

#include <algorithm>
#include <cstring>
#include <queue>

#include "platform/win/collation.h"
#include "store/author_name.h"
#include "store/skip_re_prefixes.h"
#include "store/sort_orders.h"

namespace {
std::string_view TabField(const char* line, int index) {
  for (; index > 0; --index) {
    line = std::strchr(line, '\t');
    // A line with too few tabs gives an empty field, not an error.
    if (!line) return {};
    ++line;
  }
  const char* end = line;
  while (*end && *end != '\t') ++end;
  return std::string_view(line, static_cast<std::size_t>(end - line));
}

// The collation without regard to case. Most keys are apart at its first level, and most of
// those within the prefix; of the rest, keys that are the same bytes (the replies of a thread
// share their subject) need no collating.
int CompareKeys(const SortPlace& a, const SortPlace& b, const SortKey* keys) {
  if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
  const SortKey& ka = keys[a.place];
  const SortKey& kb = keys[b.place];
  if (const int c = ka.primary.compare(kb.primary)) return c;
  return ka.text == kb.text ? 0 : AnsiCollate(ka.text, kb.text, true);
}

// With the first byte placed highest, integer order agrees with byte order: bytes 41 42 give
// 0x4142000000000000, below 41 42 43 at 0x4142430000000000.
std::uint64_t PrefixOf(const SortKey& key) {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i)
    prefix = (prefix << 8) | (i < key.primary.size() ? static_cast<unsigned char>(key.primary[i]) : 0);
  return prefix;
}

// The key's text and first level copied into the pool.
SortKey MakeSortKey(std::string_view text, StringPool& pool) {
  // The line is valid only during the reader's call, hence the copy. One allocation holds the text
  // and then its first level of equal length: 10 characters take 20 bytes, with the level at
  // offset 10.
  char* copy = static_cast<char*>(pool.Alloc(2 * text.size()));
  std::memcpy(copy, text.data(), text.size());
  AnsiPrimaryCollationKey(text, copy + text.size());
  return SortKey{std::string_view(copy, text.size()), std::string_view(copy + text.size(), text.size())};
}
}  // namespace

void HeaderLineReader::ReadHeaderTexts(const BigArray<ArticleRec>& records, std::uint32_t count,
                                       const LineTaker& take) {
  for (std::uint32_t place = 1; place < count; ++place) take(place, ReadHeaderText(records[place]));
}

std::string_view SubjectSortKey(const char* line) {
  const std::string_view subject = TabField(line, 0);
  const char* rest = SkipRePrefixes(line);
  // A subject of "Re: " alone gives offset 4 in a size of 4, and so an empty key.
  return subject.substr(std::min<std::size_t>(static_cast<std::size_t>(rest - line), subject.size()));
}

std::string_view AuthorSortKey(const char* line) { return GetAuthorText(TabField(line, 1)); }

SortBlock::SortBlock(std::uint32_t first, std::uint32_t count, const SortKey* keys, const BigArray<ArticleRec>& records)
    : places(count) {
  for (std::uint32_t i = 0; i < count; ++i) places[i] = SortPlace{PrefixOf(keys[first + i]), first + i};
  std::sort(places.begin(), places.end(), [&](const SortPlace& a, const SortPlace& b) {
    int c = CompareKeys(a, b, keys);
    if (c == 0) c = CompareDateAscending(records[a.place], records[b.place]);
    // The place as last resort leaves no ties, so the result is fixed although std::sort is not
    // stable.
    return c < 0 || (c == 0 && a.place < b.place);
  });
}

void SortBlockMgr::AddBlock(std::uint32_t first, std::uint32_t count, const SortKey* blockKeys,
                            const BigArray<ArticleRec>& records) {
  keys = blockKeys;
  // An empty block must not be kept: Merge puts each block in the heap, where the comparison
  // dereferences Peek.
  if (count > 0) blocks.emplace_back(first, count, keys, records);
}

void SortBlockMgr::Merge(std::uint32_t* q) {
  std::uint32_t out = 1;
  // The block with the smallest key goes first; of equal keys, the newest block's.
  auto after = [this](std::size_t a, std::size_t b) {
    // std::priority_queue keeps its greatest element on top, so true here means that block a comes
    // later.
    const int c = CompareKeys(*blocks[a].Peek(), *blocks[b].Peek(), keys);
    return c > 0 || (c == 0 && a < b);
  };
  std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(after)> heap(after);
  for (std::size_t b = 0; b < blocks.size(); ++b) heap.push(b);
  while (!heap.empty()) {
    const std::size_t b = heap.top();
    // The block leaves the heap before Take moves its cursor, because the heap is ordered by what
    // Peek shows.
    heap.pop();
    q[out++] = blocks[b].Take();
    if (blocks[b].Peek()) heap.push(b);
  }
}

void SortByKey(HeaderLineReader& lines, const BigArray<ArticleRec>& records, std::uint32_t* q, std::uint32_t count,
               SortKeyFunction key) {
  if (count <= 1) return;
  StringPool pool;
  std::vector<SortKey> keys(count);
  lines.ReadHeaderTexts(records, count, [&](std::uint32_t place, const char* line) {
    keys[place] = MakeSortKey(key(line), pool);
  });
  // The blocks are cut in place order, whatever order the keys were read in.
  SortBlockMgr blocks;
  std::uint32_t first = 1;
  std::uint32_t used = 0;
  for (std::uint32_t place = 1; place < count; ++place) {
    const auto length = static_cast<std::uint32_t>(keys[place].text.size() + 1);
    // Keys of 10,000 characters count 10,001 each: after three, 1,997 bytes remain, so the fourth
    // starts a new block. The cuts decide how equal keys are ordered, so changing the limit
    // changes the result.
    if (SortBlockMgr::kBlockBytes - used < length && place > first) {
      blocks.AddBlock(first, place - first, keys.data(), records);
      first = place;
      used = 0;
    }
    used += length;
  }
  blocks.AddBlock(first, count - first, keys.data(), records);
  blocks.Merge(q);
}
