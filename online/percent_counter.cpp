#include "online/percent_counter.h"

void PercentCounter::SetTotal(std::uint32_t total) {
  total_ = total == 0 ? 1 : total;
  done_ = 0;
  percent_ = 0;
}

// 32-bit arithmetic as stored: done x 100 wraps for more than 42 million units, which no reply
// reaches.
bool PercentCounter::Add(std::uint32_t count) {
  done_ += count;
  auto percent = static_cast<std::uint16_t>(done_ * 100u / total_);
  if (percent == percent_) return false;
  percent_ = percent;
  return true;
}

void PercentCounter::Complete() {
  done_ = total_;
  percent_ = 100;
}
