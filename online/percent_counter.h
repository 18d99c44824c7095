// Turns a count of work done against a total into a whole percentage and tells when it changes.
#pragma once

#include <cstdint>

class PercentCounter {
 public:
  // Done 0, percent 0; a total of 0 counts as 1.
  void SetTotal(std::uint32_t total);
  // True when the whole percentage changed. It is not capped: more done than total gives more
  // than 100.
  bool Add(std::uint32_t count);
  void Complete();

  std::uint32_t Done() const { return done_; }
  std::uint32_t Total() const { return total_; }
  std::uint16_t Percent() const { return percent_; }

 private:
  std::uint32_t done_ = 0;
  std::uint32_t total_ = 1;
  std::uint16_t percent_ = 0;
};
