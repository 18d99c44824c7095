/*
 * Reads decimal numbers from server replies and checks the figures of a group for consistency.
 * ParseGroupReply calls ReadReplyNumber four times on one moving pointer, and both change their
 * results only after every check has passed.
 */
#include "online/reply_numbers.h"

namespace {

// Article numbers stop one short of 2^32 - 1, so that last + 1 never wraps.
constexpr std::uint32_t kTooLarge = 0xFFFFFFFF;

}  // namespace

bool ReadReplyNumber(const char*& text, std::uint32_t& value) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p < '0' || *p > '9') return false;
  std::uint64_t n = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    n = n * 10 + static_cast<unsigned>(*p - '0');
    // Tested after each digit, so the 64-bit n cannot wrap in the next multiplication.
    if (n > 0xFFFFFFFFu) return false;
  }
  if (*p && *p != ' ' && *p != '\t') return false;
  value = static_cast<std::uint32_t>(n);
  text = p;
  return true;
}

bool ParseGroupReply(const std::string& line, GroupReply& reply) {
  const char* p = line.c_str();
  std::uint32_t code = 0;
  GroupReply r;
  if (!ReadReplyNumber(p, code) || !ReadReplyNumber(p, r.count) || !ReadReplyNumber(p, r.first) ||
      !ReadReplyNumber(p, r.last))
    return false;
  if (r.count >= kTooLarge || r.first >= kTooLarge || r.last >= kTooLarge) return false;
  const bool ordered = r.first <= r.last && r.count <= r.last - r.first + 1;
  // For example, 0 5 4 is empty, while 10 to 14 allows a count up to 5.
  const bool empty = r.count == 0 && r.first == r.last + 1;
  if (!ordered && !empty) return false;
  reply = r;
  return true;
}
