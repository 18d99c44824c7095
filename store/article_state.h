// The state an article record carries itself: its body state and its references, and the parser
// of a References header that header intake, merging and threading share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/article_rec.h"

enum BodyState : int { kBodyNone = 0, kBodyStored = 1, kBodyGone = 2 };

constexpr int kMaxReferences = 50;
// Room for "# 49" and 49 blank-separated hexadecimal hashes with the terminator.
constexpr std::size_t kCompactReferencesSize = 455;

int GetBodyState(const ArticleRec& record);
void SetBodyState(ArticleRec& record, int state);
// A body is stored and it is more than the reference to a decoded attachment.
bool IsRecordBodyComplete(const ArticleRec& record);
// No body, or only the reference to a decoded attachment.
bool NeedsBody(const ArticleRec& record);

// Parses a References header from its end. Writes the compact text ("# %2u" and the hashes of the
// older message-ids, nearest first) into compact (room for kCompactReferencesSize bytes) and, when
// hashes is not null, up to kMaxReferences hashes into it, the direct parent first. When ids is not
// null it gets the message-ids themselves in the same order, as pieces of text. Returns the number
// of message-ids taken.
int ParseReferences(const char* text, char* compact, std::uint32_t* hashes, std::string_view* ids = nullptr);
// ParseReferences in two steps, for a caller that hashes the ids together with texts of its own:
// the message-ids (up to kMaxReferences, the direct parent first), then the compact text of
// their hashes.
int FindReferences(const char* text, std::string_view* ids);
void FormatCompactReferences(const std::uint32_t* hashes, int n, char* compact);
void SetReferences(ArticleRec& record, char* references);
// For a record of header intake: its list of reference hashes (direct parent first, count 0 for
// none) becomes its parent hash and its many-references bit.
void TakeParentFromList(ArticleRec& record, const std::uint32_t* hashes, std::size_t count);
