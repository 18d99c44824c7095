/*
 * Splits picture text into field tokens, AM/PM brackets, period markers and literal runs with a
 * state machine that the Scanner base drives. StartState and NextState supply the moves, kAccepts
 * tells which states complete a rule, and Action turns the rule into a character code up to 255
 * for literal text or a token code from 256 up. NextToken gathers the characters into one
 * kPicLiteral and holds back the token that ended them. SetDateMode must be called before reading
 * if the date letters are to count as fields.
 */
#include "foundation/dtfmt_scanner.h"

#include <array>

#include "foundation/xerror.h"

namespace {
constexpr std::uint32_t kLocDriver = MakeLocation(kLocProductFoundation, 22, 363);
constexpr int kCapacity = 150;

// States of the picture machine; runs of one field letter follow from kFirstRun.
enum : int {
  kStartTime = 1,
  kStartDate,
  kStartSection,
  kLiteralChar,
  kBackslash,
  kEscaped,
  kLineFeed,
  kOpen,
  kClose,
  kComma,
  kMarkTime,  // ">" where a time field may follow
  kMarkDate,  // ">" where a time or date field may follow
  kMarkOpen,  // ">["
  kFirstRun = 16,
};
constexpr int kLetterCount = 8;
constexpr int kMaxRun = 4;
// Each letter owns kMaxRun states in a row, used or not, and the marked runs repeat that block:
// plain runs take 16 to 47, marked ones 48 to 79.
constexpr int kMarkedRuns = kFirstRun + kLetterCount * kMaxRun;
constexpr int kStateCount = kMarkedRuns + kLetterCount * kMaxRun;

// The field letters; the first four exist only in date mode.
constexpr char kLetters[kLetterCount + 1] = "dwMyhHms";
constexpr int kFirstTimeLetter = 4;
// A run stops at its letter's longest token, so "MMMMM" is read as "MMMM" and then "M".
constexpr int kLongestRun[kLetterCount] = {4, 4, 4, 4, 2, 2, 2, 2};
// The token of a run of one to four letters, 0 where the run is no token.
constexpr int kRunToken[kLetterCount][kMaxRun] = {
    {kPicDay, kPicDay2, kPicWeekdayShort, kPicWeekdayLong},
    {0, 0, kPicWeekShort, kPicWeekLong},
    {kPicMonth, kPicMonth2, kPicMonthShort, kPicMonthLong},
    {0, kPicYear2, 0, kPicYear4},
    {kPicHour12, kPicHour12Two, 0, 0},
    {kPicHour24, kPicHour24Two, 0, 0},
    {0, kPicMinute, 0, 0},
    {0, kPicSecond, 0, 0},
};

// Rules: each field token's rule is its code - 256; then the escape, the dropped line feed and
// the literal character.
constexpr int kTokenRuleBase = 256;
// These three must stay apart from the token codes minus 256, since Action tells rules apart by
// number alone.
constexpr int kRuleEscape = 23;
constexpr int kRuleLineFeed = 24;
constexpr int kRuleLiteral = 25;

int LetterIndex(int c) {
  for (int i = 0; i < kLetterCount; ++i) {
    if (kLetters[i] == c) return i;
  }
  return -1;
}

// The third w of a plain run is 16 + 1 * 4 + 3 - 1 = 22; AcceptanceOf and NextState undo this sum.
int RunState(bool marked, int letter, int count) {
  return (marked ? kMarkedRuns : kFirstRun) + letter * kMaxRun + count - 1;
}

// The run of field letters that may start with c, or kJamState.
int StartRun(bool marked, bool dateMode, int c) {
  const int letter = LetterIndex(c);
  // The date letters sit before kFirstTimeLetter, so outside date mode they start no run and
  // become literals.
  if (letter < 0 || (letter < kFirstTimeLetter && !dateMode)) return 0;
  return RunState(marked, letter, 1);
}

constexpr ScanAcceptance AcceptanceOf(int state) {
  switch (state) {
    case kLiteralChar: return {kRuleLiteral, 0, true};
    // These may still grow into a longer token, so they are not final; alone they are plain text.
    case kBackslash:
    case kMarkTime:
    case kMarkDate: return {kRuleLiteral, 0, false};
    case kEscaped: return {kRuleEscape, 0, true};
    case kLineFeed: return {kRuleLineFeed, 0, true};
    case kOpen: return {kPicOpenAmPm - kTokenRuleBase, 0, true};
    case kClose: return {kPicCloseAmPm - kTokenRuleBase, 0, true};
    case kComma: return {kPicAmPmComma - kTokenRuleBase, 0, true};
    // The 1 keeps just ">" as the token, so the text after it is scanned again as a token of its
    // own.
    case kMarkOpen: return {kPicPeriodEnd - kTokenRuleBase, 1, true};
    default: break;
  }
  if (state < kFirstRun) return {};
  const bool marked = state >= kMarkedRuns;
  const int offset = (state - kFirstRun) % (kLetterCount * kMaxRun);
  const int letter = offset / kMaxRun;
  const int count = offset % kMaxRun + 1;
  const bool final = count == kLongestRun[letter];
  const int token = kRunToken[letter][count - 1];
  // ">" marks only a whole field token that follows it.
  if (marked) return token ? ScanAcceptance{kPicPeriodEnd - kTokenRuleBase, 1, final} : ScanAcceptance{0, 0, final};
  if (token) return {static_cast<std::int16_t>(token - kTokenRuleBase), 0, final};
  // A single w, y, m or s is literal text, while "ww" and "yyy" accept nothing at that length.
  return {static_cast<std::int16_t>(count == 1 ? kRuleLiteral : 0), 0, final};
}

constexpr std::array<ScanAcceptance, kStateCount> AcceptTable() {
  std::array<ScanAcceptance, kStateCount> accepts{};
  for (int state = 0; state < kStateCount; ++state) accepts[state] = AcceptanceOf(state);
  return accepts;
}
constexpr std::array<ScanAcceptance, kStateCount> kAccepts = AcceptTable();
}  // namespace

// Relies on the order of the token codes, as NoteDateField does. The compiler tests for weekday
// tokens before it asks here.
bool IsDatePictureToken(int token) { return token >= kPicDay && token <= kPicYear4; }

bool IsTimePictureToken(int token) { return token >= kPicHour12 && token <= kPicSecond; }

DTFMTScanner::DTFMTScanner(std::istream* input) : Scanner(input, kCapacity, kLocDriver, kAccepts.data()) {}

void DTFMTScanner::SetDateMode() {
  dateMode_ = true;
  SetStartCondition(kDateCondition);
}

int DTFMTScanner::StartState(int startIndex) const {
  // Halving lets an even index and the odd one after it choose the same start state.
  switch (startIndex / 2) {
    case kSectionCondition / 2: return kStartSection;
    case kDateCondition / 2: return kStartDate;
    default: return kStartTime;
  }
}

int DTFMTScanner::NextState(int state, int c) const {
  switch (state) {
    case kStartTime:
    case kStartDate:
      if (c == '\\') return kBackslash;
      if (c == '\n') return kLineFeed;
      if (c == '[') return kOpen;
      if (c == '>') return state == kStartDate ? kMarkDate : kMarkTime;
      if (const int run = StartRun(false, state == kStartDate, c)) return run;
      return kLiteralChar;
    // Field letters mean nothing inside the brackets, so the M of "[AM,PM]" is text and not a
    // month.
    case kStartSection:
      if (c == '\\') return kBackslash;
      if (c == '\n') return kLineFeed;
      if (c == ']') return kClose;
      if (c == ',') return kComma;
      return kLiteralChar;
    case kBackslash:
      // A backslash before a line feed stays a literal backslash, and the line feed is then
      // dropped by its own rule.
      return c == '\n' ? kJamState : kEscaped;
    case kMarkTime:
    case kMarkDate:
      if (c == '[') return kMarkOpen;
      // A character that starts no run jams here, which leaves the ">" as literal text.
      return StartRun(true, state == kMarkDate, c);
    default:
      break;
  }
  if (state >= kFirstRun) {
    const int offset = (state - kFirstRun) % (kLetterCount * kMaxRun);
    const int letter = offset / kMaxRun;
    const int count = offset % kMaxRun + 1;
    // The count is the lowest part of the state number, so one more letter is the next state.
    if (c == kLetters[letter] && count < kLongestRun[letter]) return state + 1;
  }
  return kJamState;
}

int DTFMTScanner::Action(int rule) {
  switch (rule) {
    // Takes the character after the backslash, so "\d" yields a plain d.
    case kRuleEscape: return static_cast<unsigned char>(TokenText()[1]);
    case kRuleLineFeed: return kDropText;
    case kRuleLiteral: return static_cast<unsigned char>(TokenText()[0]);
    case kPicOpenAmPm - kTokenRuleBase:
      SetStartCondition(kSectionCondition);
      return kPicOpenAmPm;
    case kPicCloseAmPm - kTokenRuleBase:
      // The bracket hides which letters counted before it; dateMode_ remembers that.
      SetStartCondition(dateMode_ ? kDateCondition : kTimeCondition);
      return kPicCloseAmPm;
    default: return kTokenRuleBase + rule;
  }
}

int DTFMTScanner::NextToken() {
  int token;
  if (hasPushedToken_) {
    hasPushedToken_ = false;
    token = pushedToken_;
  } else {
    token = Scan();
  }
  // Field tokens and the end pass straight through; codes 1 to 255 are characters to gather.
  if (token <= 0 || token > 255) return token;
  literal_.clear();
  while (token > 0 && token <= 255) {
    literal_ += static_cast<char>(token);
    token = Scan();
  }
  // The token that ended the literal is already consumed, so it is kept for the next call. Without
  // this the field after each literal would be lost.
  pushedToken_ = token;
  hasPushedToken_ = true;
  return kPicLiteral;
}
