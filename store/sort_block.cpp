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
    if (!line) return {};
    ++line;
  }
  return std::string_view(line, std::strcspn(line, "\t"));
}

// The collation without regard to case; keys that are the same bytes (the replies of a thread
// share their subject) need no collating.
int CompareKeys(std::string_view a, std::string_view b) { return a == b ? 0 : AnsiCollate(a, b, true); }
}  // namespace

void HeaderLineReader::ReadHeaderTexts(const BigArray<ArticleRec>& records, std::uint32_t count,
                                       const LineTaker& take) {
  for (std::uint32_t place = 1; place < count; ++place) take(place, ReadHeaderText(records[place]));
}

std::string_view SubjectSortKey(const char* line) {
  const std::string_view subject = TabField(line, 0);
  const char* rest = SkipRePrefixes(line);
  return subject.substr(std::min<std::size_t>(static_cast<std::size_t>(rest - line), subject.size()));
}

std::string_view AuthorSortKey(const char* line) { return GetAuthorText(TabField(line, 1)); }

SortBlock::SortBlock(std::uint32_t first, std::uint32_t count, const std::string_view* keys,
                     const BigArray<ArticleRec>& records)
    : places(count), keys(keys) {
  for (std::uint32_t i = 0; i < count; ++i) places[i] = first + i;
  std::sort(places.begin(), places.end(), [&](std::uint32_t a, std::uint32_t b) {
    int c = CompareKeys(keys[a], keys[b]);
    if (c == 0) c = CompareDateAscending(records[a], records[b]);
    return c < 0 || (c == 0 && a < b);
  });
}

bool SortBlock::Peek(std::string_view& key) const {
  if (cursor >= places.size()) return false;
  key = keys[places[cursor]];
  return true;
}

void SortBlockMgr::AddBlock(std::uint32_t first, std::uint32_t count, const std::string_view* keys,
                            const BigArray<ArticleRec>& records) {
  if (count > 0) blocks.emplace_back(first, count, keys, records);
}

void SortBlockMgr::Merge(std::uint32_t* q) {
  std::uint32_t out = 1;
  // The block with the smallest key goes first; of equal keys, the newest block's.
  auto after = [this](std::size_t a, std::size_t b) {
    std::string_view ka;
    std::string_view kb;
    blocks[a].Peek(ka);
    blocks[b].Peek(kb);
    const int c = CompareKeys(ka, kb);
    return c > 0 || (c == 0 && a < b);
  };
  std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(after)> heap(after);
  for (std::size_t b = 0; b < blocks.size(); ++b) heap.push(b);
  while (!heap.empty()) {
    const std::size_t b = heap.top();
    heap.pop();
    q[out++] = blocks[b].Take();
    std::string_view key;
    if (blocks[b].Peek(key)) heap.push(b);
  }
}

void SortByKey(HeaderLineReader& lines, const BigArray<ArticleRec>& records, std::uint32_t* q, std::uint32_t count,
               SortKeyFunction key) {
  if (count <= 1) return;
  StringPool pool;
  std::vector<std::string_view> keys(count);
  lines.ReadHeaderTexts(records, count, [&](std::uint32_t place, const char* line) {
    const std::string_view text = key(line);
    const auto length = static_cast<std::uint32_t>(text.size() + 1);
    char* copy = static_cast<char*>(pool.Alloc(length));
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = 0;
    keys[place] = std::string_view(copy, text.size());
  });
  // The blocks are cut in place order, whatever order the keys were read in.
  SortBlockMgr blocks;
  std::uint32_t first = 1;
  std::uint32_t used = 0;
  for (std::uint32_t place = 1; place < count; ++place) {
    const auto length = static_cast<std::uint32_t>(keys[place].size() + 1);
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
