#include "store/retrieval_range.h"

#include <algorithm>

namespace {

// The headers from start to last, as many as the server says it has.
std::uint32_t HeadersFrom(std::uint32_t start, std::uint32_t reported, std::uint32_t last) {
  return start <= last ? std::min(reported, last - start + 1) : 0;
}

// The start that leaves at most limit numbers up to last.
std::uint32_t NewestStart(std::uint32_t start, std::uint32_t last, std::uint32_t limit) {
  if (limit == 0) return std::max(start, last == 0xFFFFFFFF ? last : last + 1);
  return limit <= last ? std::max(start, last - limit + 1) : start;
}

}  // namespace

RetrievalRange ChooseRetrievalRange(int mode, std::uint32_t reported, std::uint32_t first, std::uint32_t last,
                                    std::uint32_t highest, const RetrievalLimits& limits, std::uint32_t room) {
  // Catching up fetches nothing, even when the server's last number is the largest there is.
  if (mode == kRetrieveCatchUp) return {last + 1, 0, 0};
  std::uint32_t start;
  if (mode == kRetrieveAll)
    start = first;
  else {
    // A last number below what was already fetched means the server renumbered the group.
    start = last < highest ? first : std::max(first, highest + 1);
    const bool limited = mode == kRetrieveSample || limits.limitHeaders;
    const std::uint32_t limit = mode == kRetrieveSample ? limits.sampleCount : limits.maxHeaders;
    if (limited && limit <= last) start = std::max(start, last - limit + 1);
  }
  const std::uint32_t wanted = HeadersFrom(start, reported, last);
  if (wanted <= room) return {start, wanted, 0};
  start = NewestStart(start, last, room);
  const std::uint32_t count = std::min(room, HeadersFrom(start, reported, last));
  return {start, count, wanted - count};
}
