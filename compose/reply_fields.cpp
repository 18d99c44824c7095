/*
 * Derives an answer's subject and References from the article it answers. BuildReferences only
 * fetches the two inputs and stores the result; MakeReferences does the trimming on plain strings.
 */
#include "compose/reply_fields.h"

#include "store/article_item.h"
#include "store/msg_fields.h"
#include "store/skip_re_prefixes.h"

namespace {

constexpr std::size_t kMaxSubject = 500;
constexpr std::size_t kMaxReferences = 1000;

// The text from the first "<" at or after the start; empty when there is none.
std::string_view FromAngle(std::string_view text, std::size_t start) {
  const std::size_t angle = text.find('<', start);
  return angle == std::string_view::npos ? std::string_view() : text.substr(angle);
}

}  // namespace

// The limit applies before "Re: " is added, so the result can have 504 characters; a null subject
// gives just "Re: ".
std::string MakeReplySubject(const char* subject) {
  const std::string_view rest = SkipRePrefixes(subject ? subject : "");
  return "Re: " + std::string(rest.substr(0, kMaxSubject));
}

std::string MakeReferences(std::string_view sourceReferences, std::string_view messageId) {
  const std::size_t n = messageId.size();
  // The 1 in the loop's sum is the joining space: a message-id of 40 characters leaves room for
  // 959 of references. Searching from index 1 skips the "<" that kept starts with, so each pass
  // drops one reference from the front.
  std::string_view kept = FromAngle(sourceReferences, 0);
  while (n < kMaxReferences - 1 && !kept.empty() && kept.size() + n + 1 > kMaxReferences) kept = FromAngle(kept, 1);
  std::string references(kept);
  if (!references.empty()) references += ' ';
  references += messageId;
  return references;
}

void BuildReferences(const ArticleItem& row, const MsgFields& source, MsgFields& fields) {
  std::string sourceReferences;
  source.Get(kFieldReferences, sourceReferences);
  fields.Set(kFieldReferences, MakeReferences(sourceReferences, row.messageId ? row.messageId : ""));
}
