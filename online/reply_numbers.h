// Numbers in server replies, read with range checks: digits only, nothing that does not fit in
// 32 bits, nothing negative, so that a hostile reply is refused rather than wrapped or cut.
#pragma once

#include <cstdint>
#include <string>

// The decimal number at text (after blanks), which must end at a blank or the end; text moves
// behind it. False when there is none or it does not fit in 32 bits.
bool ReadReplyNumber(const char*& text, std::uint32_t& value);

// The numbers of a "211" reply to GROUP: the estimated count and the first and last article
// numbers. False unless all three are there, below 2^32 - 1, and in an order a group can have:
// an empty group as 0 0 0, or with first one above last, or with any first <= last; otherwise
// first <= last and a count of at most last - first + 1.
struct GroupReply {
  std::uint32_t count = 0;
  std::uint32_t first = 0;
  std::uint32_t last = 0;
};
bool ParseGroupReply(const std::string& line, GroupReply& reply);
