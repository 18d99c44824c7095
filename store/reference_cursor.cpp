/*
 * Starts at the record's parent hash and reads the header text only when Next is first called,
 * then takes one hexadecimal hash from it per step.
 */
#include "store/reference_cursor.h"

#include <cstdlib>
#include <cstring>

#include "store/article_file.h"
#include "store/article_state.h"

ReferenceCursor::ReferenceCursor(ArticleFile& file, const ArticleRec& record)
    : file(file), record(record), hash(record.ParentHash), text(nullptr) {}

void ReferenceCursor::Load() {
  state = 0;
  if (!(record.Flags & kArticleManyReferences)) return;
  text = file.GetHeaderText(record);
  char* field = text;
  for (int tabs = 0; tabs < 3 && field; ++tabs) {
    field = std::strchr(field, '\t');
    if (field) ++field;
  }
  if (!field) return;
  // Cuts the field off from what follows, so the parsing below stays within it.
  if (char* end = std::strchr(field, '\t')) *end = 0;
  if (field[0] != '#') {
    // A raw References header written by an older version.
    PtrA<char> compact = AllocText(kCompactReferencesSize);
    ParseReferences(field, compact, nullptr);
    text = compact;
    field = text;
  }
  // The count is read at offset 2 and the hashes from offset 4, so a shorter field has none.
  if (std::strlen(field) < 4) return;
  olderCount = static_cast<unsigned>(std::strtoul(field + 2, nullptr, 10));
  position = field + 4;
}

std::uint32_t ReferenceCursor::Next() {
  if (state < 0) Load();
  if (olderCount == 0 || !position) {
    hash = 0;
    return hash;
  }
  --olderCount;
  char* end = nullptr;
  hash = static_cast<std::uint32_t>(std::strtoul(position, &end, 16));
  // strtoul has left end just behind the hash, where the next step starts.
  position = end;
  return hash;
}
