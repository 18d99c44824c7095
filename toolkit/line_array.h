// The display lines of a text editor: entry i holds the text offset where line i starts, with
// the top bit set when the line is quoted; one closing entry after the last line holds the
// offset where the layout ended.
#pragma once

#include <cstdint>
#include <vector>

class LineArray {
 public:
  static constexpr std::uint32_t kQuotedBit = 0x80000000u;

  LineArray() { entries.reserve(101); }

  // Lines, not entries: 0 when there is none.
  long GetLineCount() const { return entries.empty() ? 0 : static_cast<long>(entries.size()) - 1; }
  long GetEntryCount() const { return static_cast<long>(entries.size()); }
  std::uint32_t GetAt(long i) const { return entries[static_cast<std::size_t>(i)]; }
  // Stores an entry, growing the array as far as needed.
  void SetAt(long i, std::uint32_t entry);
  void Clear() { entries.clear(); }

  unsigned Start(long i) const { return GetAt(i) & ~kQuotedBit; }
  bool IsQuoted(long i) const { return (GetAt(i) & kQuotedBit) != 0; }

  static std::uint32_t Entry(unsigned start, bool quoted) { return start | (quoted ? kQuotedBit : 0); }

  // The entries themselves, for a layout that replaces a stretch of them.
  std::vector<std::uint32_t>& Entries() { return entries; }
  const std::vector<std::uint32_t>& Entries() const { return entries; }

 private:
  std::vector<std::uint32_t> entries;
};
