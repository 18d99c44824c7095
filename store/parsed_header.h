// One header of a retrieval read into what its article record needs: the record's numbers and
// hashes, the header text line and the reference lists threading uses. The readers touch nothing
// but their arguments and the arena they are given, so the parse thread runs them too.
#pragma once

#include <cstdint>

class StringPool;

struct ParsedHeader {
  std::uint32_t number = 0;  // 0: the line names no article
  std::int32_t date = 0;
  // A Date header of a form that only the general reader takes, which reads settings and so
  // runs on the main thread; null once date holds the seconds.
  const char* unusualDate = nullptr;
  std::uint16_t lines = 0;
  std::uint32_t subjectHash = 0;
  std::uint32_t idHash = 0;
  const char* messageId = nullptr;           // in the reply line
  const std::uint32_t* references = nullptr;  // count, then the hashes, direct parent first; null for none
  const char* const* referenceIds = nullptr;  // the message-ids of the hashes
  const char* line = nullptr;                 // the header text line, textLength bytes
  std::uint16_t textLength = 0;
};

// The texts of a header: the subject and the message-id lose trailing blanks in place; the
// hashes, the reference lists and the header text line go to the arena.
void ParseHeaderTexts(char* subject, const char* author, char* messageId, const char* references, StringPool& arena,
                      ParsedHeader& header);
// A whole overview line, cut into its fields in place (which header's texts point into).
void ParseXoverLine(char* line, StringPool& arena, ParsedHeader& header);

// An article number: digits only (blanks around them allowed) below 2^32 - 1; 0 otherwise.
std::uint32_t ParseArticleNumber(const char* text);
// The leading decimal digits, held at limit; none give 0. The text moves past them.
std::uint32_t LeadingDecimal(const char*& text, std::uint32_t limit);
// A Lines value after blanks, held at 65,535.
std::uint16_t ParseLineCount(const char* text);
