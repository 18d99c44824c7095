/*
 * Turns an overview line, or header texts already separated, into numbers, hashes and one packed
 * text line. ParseXoverLine cuts the line in place, gives up when the article number is 0, and
 * hands the texts to ParseHeaderTexts, which trims and hashes them. The message-id and an unusual
 * date still point into the caller's text, so that buffer must outlive the header's use.
 */
#include "store/parsed_header.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "foundation/hash_string.h"
#include "foundation/string_pool.h"
#include "store/article_state.h"
#include "store/date_header_parser.h"
#include "store/header_text_line.h"
#include "store/skip_re_prefixes.h"

namespace {

constexpr std::size_t kXoverFields = 8;  // number, subject, from, date, message-id, references, bytes, lines

// Cuts the line at TABs into fields; missing ones are empty (the line's end), and TABs after
// the last field end it.
void SplitFields(char* line, char** fields, std::size_t n) {
  char* p = line;
  for (std::size_t i = 0; i < n; ++i) {
    fields[i] = p;
    // strchrnul stops at the terminating zero when no TAB is left, so p stays there and later
    // fields come out empty: a line of two fields cut into eight gives six empty ones.
    char* end = strchrnul(p, '\t');
    if (*end) *end++ = 0;
    p = end;
  }
}

}  // namespace

std::uint32_t LeadingDecimal(const char*& text, std::uint32_t limit) {
  std::uint32_t n = 0;
  // The product is taken in 64 bits and clamped at each digit, so a long number cannot wrap: 70000
  // with limit 65535 gives 65535.
  for (; *text >= '0' && *text <= '9'; ++text)
    n = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{n} * 10 + (*text - '0'), limit));
  return n;
}

std::uint32_t ParseArticleNumber(const char* text) {
  constexpr std::uint32_t kTooLarge = 0xFFFFFFFF;
  while (*text == ' ') ++text;
  const char* digits = text;
  const std::uint32_t n = LeadingDecimal(text, kTooLarge);
  while (*text == ' ') ++text;
  // The clamp value doubles as the overflow mark, so 4294967295 and above give 0, as do missing
  // digits or trailing text.
  return text == digits || *text || n == kTooLarge ? 0 : n;
}

std::uint16_t ParseLineCount(const char* text) {
  while (*text == ' ') ++text;
  return static_cast<std::uint16_t>(LeadingDecimal(text, 0xFFFF));
}

void ParseHeaderTexts(char* subject, const char* author, char* messageId, const char* references, StringPool& arena,
                      ParsedHeader& header) {
  // Trimmed before the views below are taken, so trailing blanks do not reach the hashes.
  CutTrailingBlanks(subject);
  CutTrailingBlanks(messageId);
  header.messageId = messageId;
  // The subject, the message-id and the references hashed side by side.
  std::string_view hashed[2 + kMaxReferences];
  std::uint32_t hashes[2 + kMaxReferences];
  hashed[0] = SkipRePrefixes(subject);
  hashed[1] = messageId;
  const int n = FindReferences(references, hashed + 2);
  HashStrings(hashed, hashes, static_cast<std::size_t>(n) + 2);
  header.subjectHash = hashes[0];
  header.idHash = hashes[1];
  header.references = nullptr;
  header.referenceIds = nullptr;
  if (n > 0) {
    // The count takes the first place, so three references need four.
    auto* list = static_cast<std::uint32_t*>(arena.Alloc(sizeof(std::uint32_t) * (n + 1), alignof(std::uint32_t)));
    list[0] = static_cast<std::uint32_t>(n);
    std::memcpy(list + 1, hashes + 2, sizeof(std::uint32_t) * n);
    header.references = list;
    // Threading tells a parent from another article of the same hash by these texts.
    auto* ids = static_cast<const char**>(arena.Alloc(sizeof(const char*) * n, alignof(const char*)));
    for (int k = 0; k < n; ++k) ids[k] = arena.CopyString(hashed[2 + k]);
    header.referenceIds = ids;
  }
  char compact[kCompactReferencesSize];
  FormatCompactReferences(hashes + 2, n, compact);
  char text[kHeaderTextLineSize];
  header.textLength = FormatHeaderTextLine(text, subject, author, messageId, compact);
  char* line = static_cast<char*>(arena.Alloc(header.textLength));
  std::memcpy(line, text, header.textLength);
  header.line = line;
}

void ParseXoverLine(char* line, StringPool& arena, ParsedHeader& header) {
  char* field[kXoverFields];
  SplitFields(line, field, kXoverFields);
  header.number = ParseArticleNumber(field[0]);
  // The rest of header keeps its earlier values here, so number must be tested first.
  if (header.number == 0) return;
  const std::optional<std::int32_t> date = ParseUsualDateSeconds(field[3]);
  header.date = date.value_or(0);
  header.unusualDate = date ? nullptr : field[3];
  header.lines = ParseLineCount(field[7]);
  ParseHeaderTexts(field[1], field[2], field[4], field[5], arena, header);
}
