/*
 * Converts index records and the index header between memory and 32 little-endian bytes at fixed
 * offsets, independent of the host's padding and byte order. Each Store and its Load must keep the
 * same offsets, or existing files would be misread. The header becomes a record, and back, by
 * passing through those same bytes.
 */
#include "store/article_rec.h"

#include <cstring>

#include "foundation/little_endian.h"

void ArticleRec::Store(std::uint8_t* out) const {
  PutLE32(out + 0, TextBlock);
  PutLE32(out + 4, IdHash);
  PutLE32(out + 8, Number);
  PutLE32(out + 12, SubjectHash);
  PutLE32(out + 16, ParentHash);
  PutLE16(out + 20, Lines);
  PutLE16(out + 22, Flags);
  // The cast keeps the bit pattern, so a date before 1970 such as -1 is stored as 0xFFFFFFFF and
  // Load reads it back as -1.
  PutLE32(out + 24, static_cast<std::uint32_t>(Date));
  PutLE16(out + 28, TextLength);
  PutLE16(out + 30, Links);
}

void ArticleRec::Load(const std::uint8_t* in) {
  TextBlock = GetLE32(in + 0);
  IdHash = GetLE32(in + 4);
  Number = GetLE32(in + 8);
  SubjectHash = GetLE32(in + 12);
  ParentHash = GetLE32(in + 16);
  Lines = GetLE16(in + 20);
  Flags = GetLE16(in + 22);
  Date = GetLE32Signed(in + 24);
  TextLength = GetLE16(in + 28);
  Links = GetLE16(in + 30);
}

void ArticleFileHeader::Store(std::uint8_t* out) const {
  PutLE32(out + 0, Reserved0);
  PutLE32(out + 4, OldHighest);
  PutLE32(out + 8, RecordCount);
  PutLE32(out + 12, Reserved12);
  PutLE16(out + 16, SortOrder);
  PutLE16(out + 18, SortOrderTag);
  PutLE32(out + 20, OldSetsBlock);
  // The reserved bytes are carried through unchanged, so rewriting a header does not lose them.
  std::memcpy(out + 24, Reserved24, sizeof Reserved24);
}

void ArticleFileHeader::Load(const std::uint8_t* in) {
  Reserved0 = GetLE32(in + 0);
  OldHighest = GetLE32(in + 4);
  RecordCount = GetLE32(in + 8);
  Reserved12 = GetLE32(in + 12);
  SortOrder = GetLE16(in + 16);
  SortOrderTag = GetLE16(in + 18);
  OldSetsBlock = GetLE32(in + 20);
  std::memcpy(Reserved24, in + 24, sizeof Reserved24);
}

// The result is only a carrier: a RecordCount of 5 at offset 8 turns up as Number 5.
ArticleRec ArticleFileHeader::ToRecord() const {
  std::uint8_t bytes[ArticleRec::kRecordSize];
  Store(bytes);
  ArticleRec record;
  record.Load(bytes);
  return record;
}

ArticleFileHeader ArticleFileHeader::FromRecord(const ArticleRec& record) {
  std::uint8_t bytes[ArticleRec::kRecordSize];
  record.Store(bytes);
  ArticleFileHeader header;
  header.Load(bytes);
  return header;
}
