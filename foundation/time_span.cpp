/*
 * Keeps a span as one signed 32-bit count of seconds and sends the results of its arithmetic
 * through AddSpanSeconds, which works in 64 bits and checks the range before narrowing. Because
 * the check throws before the caller assigns, a failed Set, Add or Subtract leaves seconds_ as it
 * was.
 */
#include "foundation/time_span.h"

#include <limits>

#include "foundation/date_messages.h"
#include "foundation/value_hash.h"
#include "foundation/xerror.h"

namespace {
constexpr std::uint32_t kLocSpanOverflow = MakeLocation(kLocProductFoundation, 25, 408);
}  // namespace

std::int32_t AddSpanSeconds(std::int64_t a, std::int64_t b) {
  const std::int64_t sum = a + b;
  if (sum > std::numeric_limits<std::int32_t>::max() || sum < std::numeric_limits<std::int32_t>::min()) {
    throw XError(kLocSpanOverflow, kMsgDateTimeOverflow);
  }
  return static_cast<std::int32_t>(sum);
}

TimeSpan::TimeSpan(std::int16_t days, std::int16_t hours, std::int16_t minutes, std::int16_t seconds) {
  Set(days, hours, minutes, seconds);
}

TimeSpan::TimeSpan(const TimeSpanParts& parts) { SetParts(parts); }

void TimeSpan::Set(std::int16_t days, std::int16_t hours, std::int16_t minutes, std::int16_t seconds) {
  // Widening before multiplying keeps the products exact: 24855 days give 2147472000 seconds and
  // fit, 24856 days overflow and throw. Parts may differ in sign, so 1 day and -1 hour give 82800.
  seconds_ = AddSpanSeconds(std::int64_t{days} * 86400 + std::int64_t{hours} * 3600,
                            std::int64_t{minutes} * 60 + seconds);
}

void TimeSpan::SetParts(const TimeSpanParts& parts) {
  Set(parts.days, parts.hours, parts.minutes, parts.seconds);
}

void TimeSpan::Add(const TimeSpan& other) { seconds_ = AddSpanSeconds(seconds_, other.seconds_); }

void TimeSpan::Subtract(const TimeSpan& other) {
  // Negated in 64 bits, since the lowest 32-bit value has no positive counterpart in 32 bits.
  seconds_ = AddSpanSeconds(seconds_, -std::int64_t{other.seconds_});
}

TimeSpan TimeSpan::Plus(const TimeSpan& other) const {
  TimeSpan sum(*this);
  sum.Add(other);
  return sum;
}

TimeSpan TimeSpan::Minus(const TimeSpan& other) const {
  TimeSpan difference(*this);
  difference.Subtract(other);
  return difference;
}

// Compares directly, as a difference of two distant spans could overflow.
int TimeSpan::Compare(const TimeSpan& a, const TimeSpan& b) {
  return a.seconds_ < b.seconds_ ? -1 : (a.seconds_ > b.seconds_ ? 1 : 0);
}

std::uint16_t TimeSpan::Hash() const { return HashLittleEndian32(static_cast<std::uint32_t>(seconds_)); }
