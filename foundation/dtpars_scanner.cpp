/*
 * Splits typed text into runs of digits and runs of letters, with a small state machine that the
 * base scanner drives. A number's value stays in number_ until the next number replaces it.
 */
#include "foundation/dtpars_scanner.h"

#include "foundation/xerror.h"

namespace {
constexpr std::uint32_t kLocDriver = MakeLocation(kLocProductFoundation, 23, 363);
constexpr int kCapacity = 150;

enum : int { kStart = 1, kDigits, kLetters };
enum : int { kRuleNumber = 1, kRuleWord };

constexpr ScanAcceptance kAccepts[] = {{}, {}, {kRuleNumber, 0, false}, {kRuleWord, 0, false}};

bool IsWordLetter(int c) {
  // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the accented letters
  // of Latin-1.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}
}  // namespace

DTPARSScanner::DTPARSScanner(std::istream* input) : Scanner(input, kCapacity, kLocDriver, kAccepts) {}

int DTPARSScanner::StartState(int) const { return kStart; }

int DTPARSScanner::NextState(int state, int c) const {
  const bool digit = c >= '0' && c <= '9';
  switch (state) {
    case kStart: return digit ? kDigits : (IsWordLetter(c) ? kLetters : kJamState);
    case kDigits: return digit ? kDigits : kJamState;
    case kLetters: return IsWordLetter(c) ? kLetters : kJamState;
    default: return kJamState;
  }
}

int DTPARSScanner::Action(int rule) {
  if (rule == kRuleWord) return kWord;
  std::uint16_t value = 0;
  // The cut to 16 bits happens at each digit, so a long run is never refused: "70000" gives 4464.
  for (const char* p = TokenText(); *p; ++p) value = static_cast<std::uint16_t>(value * 10 + (*p - '0'));
  number_ = value;
  return kNumber;
}
