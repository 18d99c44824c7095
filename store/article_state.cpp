/*
 * Reads and changes the state packed into an article record, and turns a References text into
 * hashes. Body state sits in the flags or, for version 0 records, in the hash field, so the
 * accessors look at the version first. References go from text to pieces, then to hashes, then to
 * a compact text or into the record's parent hash and flag.
 */
#include "store/article_state.h"

#include <cstring>
#include <string_view>

#include "foundation/hash_string.h"

int GetBodyState(const ArticleRec& record) {
  if (GetRecordVersion(record) != 0)
    return (record.Flags & kArticleBodyStateMask) >> kArticleBodyStateShift;
  // Version 0 uses the sign of this field: 0 is no body, a positive value stored, a negative one
  // gone.
  const std::int32_t old = static_cast<std::int32_t>(record.IdHash);
  return old == 0 ? kBodyNone : old > 0 ? kBodyStored : kBodyGone;
}

void SetBodyState(ArticleRec& record, int state) {
  if (GetRecordVersion(record) != 0) {
    // State 1 becomes 0x0800 and state 2 becomes 0x1000; the other flags survive.
    record.Flags = static_cast<std::uint16_t>((record.Flags & ~kArticleBodyStateMask) |
                                              ((state & 3) << kArticleBodyStateShift));
    // This bit is not cleared when the state later changes, so it still tells that a body was once
    // stored.
    if (state == kBodyStored) record.Flags |= kArticleHadBody;
    return;
  }
  record.IdHash = state == kBodyStored ? 1u : state == kBodyGone ? 0xFFFFFFFFu : 0u;
}

namespace {

bool OnlyAttachmentReference(const ArticleRec& record) {
  return (record.Flags & kArticleAttachmentDecoded) && !(record.Flags & kArticleFullBodyKept);
}

}  // namespace

bool IsRecordBodyComplete(const ArticleRec& record) {
  return GetBodyState(record) == kBodyStored && !OnlyAttachmentReference(record);
}

// Not the opposite of IsRecordBodyComplete: for a body that is gone both return false.
bool NeedsBody(const ArticleRec& record) {
  const int state = GetBodyState(record);
  return state == kBodyNone || (state == kBodyStored && OnlyAttachmentReference(record));
}

int FindReferences(const char* text, std::string_view* ids) {
  // The ids stay pieces of the text: ids written without a blank between them ("<a@x><b@x>")
  // leave no room to end each one in place.
  const char* pos = text + std::strlen(text);
  int n = 0;
  // Walking backwards puts the nearest ancestor first: "<a@x> <b@x>" gives "<b@x>", then "<a@x>".
  // A longer list loses its oldest ids.
  while (n < kMaxReferences && pos > text) {
    const char* close = pos - 1;
    while (close > text && *close != '>') --close;
    if (*close != '>' || close == text) break;
    const char* open = close - 1;
    while (open > text && *open != '<') --open;
    if (*open != '<') break;
    ids[n++] = std::string_view(open, static_cast<std::size_t>(close + 1 - open));
    pos = open;
  }
  return n;
}

// The count must not exceed kMaxReferences, which keeps the number at two digits and the text
// within its buffer. Hashes {p, 0x1a, 0} give "#  2 1a 0"; the parent p is left out.
void FormatCompactReferences(const std::uint32_t* hashes, int n, char* compact) {
  if (n < 2) {
    compact[0] = 0;
    return;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  // "# %2u" and " %lx" for each older hash: at most 4 + 49 × 9 bytes and the terminator.
  char* out = compact;
  const int older = n - 1;
  *out++ = '#';
  *out++ = ' ';
  *out++ = older >= 10 ? static_cast<char>('0' + older / 10) : ' ';
  *out++ = static_cast<char>('0' + older % 10);
  for (int i = 1; i < n; ++i) {
    *out++ = ' ';
    // Skips leading zero digits but stops at the last one, so a hash of 0 is still written as "0".
    int shift = 28;
    while (shift > 0 && (hashes[i] >> shift) == 0) shift -= 4;
    for (; shift >= 0; shift -= 4) *out++ = kHex[(hashes[i] >> shift) & 0xF];
  }
  *out = 0;
}

int ParseReferences(const char* text, char* compact, std::uint32_t* hashes, std::string_view* ids) {
  std::string_view own[kMaxReferences];
  // Local arrays stand in for results the caller does not want, since the later steps need both.
  std::string_view* found = ids ? ids : own;
  const int n = FindReferences(text, found);
  std::uint32_t ownHashes[kMaxReferences];
  std::uint32_t* hash = hashes ? hashes : ownHashes;
  HashStrings(found, hash, static_cast<std::size_t>(n));
  FormatCompactReferences(hash, n, compact);
  return n;
}

void SetReferences(ArticleRec& record, char* references) {
  char compact[kCompactReferencesSize];
  std::uint32_t hashes[kMaxReferences];
  const int n = ParseReferences(references, compact, hashes);
  TakeParentFromList(record, hashes, static_cast<std::size_t>(n));
}

// Sets or clears the bit each time, so a record that is reused keeps no stale value.
void TakeParentFromList(ArticleRec& record, const std::uint32_t* hashes, std::size_t count) {
  if (count > 1)
    record.Flags |= kArticleManyReferences;
  else
    record.Flags &= static_cast<std::uint16_t>(~kArticleManyReferences);
  record.ParentHash = count > 0 ? hashes[0] : 0;
}
