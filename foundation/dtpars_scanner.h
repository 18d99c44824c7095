// The scanner of typed date and time text: numbers and words; everything else separates them.
#pragma once

#include <cstdint>

#include "foundation/scanner.h"

class DTPARSScanner : public Scanner {
 public:
  static constexpr int kNumber = 257;
  static constexpr int kWord = 258;

  explicit DTPARSScanner(std::istream* input);

  int Scan() override { return RunScan(); }
  // The value of the last number, cut to 16 bits.
  std::uint16_t NumberValue() const { return number_; }

 protected:
  int StartState(int startIndex) const override;
  int NextState(int state, int c) const override;
  int Action(int rule) override;

 private:
  std::uint16_t number_ = 0;
};
