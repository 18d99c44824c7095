/*
 * Splits the text of a date into the tokens that the date parser asks for one at a time. NextState
 * groups characters into runs of digits, letters or blanks and into single signs; Action then
 * turns the finished text into a token and puts the number, month or zone offset into value_.
 * Signs leave value_ as it was, so a caller must take a value before it scans the next token that
 * carries one. Comments are read by hand because they nest, which the states cannot count.
 */
#include "store/date_scanner.h"

#include "foundation/xerror.h"

namespace {
constexpr std::uint32_t kLocDriver = MakeLocation(kLocProductApp, 29, 363);
// The date parser's reader without a stream refuses runs of blanks of this same length, so the two
// limits must change together.
constexpr int kCapacity = 128;

// The states index kAccepts, whose entry 0 is the jam state; a new state needs its row at the same
// place.
enum : int { kStart = 1, kDigits, kLetters, kBlanks, kMinus, kPlus, kComma, kColon, kOpenComment, kOther };
enum : int { kRuleNumber = 1, kRuleWord, kRuleBlanks, kRuleMinus, kRulePlus, kRuleComma, kRuleColon, kRuleComment, kRuleOther };

struct DateWord {
  char text[4];
  int token;
  int value;  // hours for zones
  // 1 for the summer names, whose hours stay those of standard time: EDT is -5 with this flag, not
  // -4.
  int daylight;
};

// Words of at most three letters; only these are known.
constexpr DateWord kWords[] = {
    {"SUN", kDateWeekday, 0, 0}, {"MON", kDateWeekday, 1, 0}, {"TUE", kDateWeekday, 2, 0},
    {"WED", kDateWeekday, 3, 0}, {"THU", kDateWeekday, 4, 0}, {"FRI", kDateWeekday, 5, 0},
    {"SAT", kDateWeekday, 6, 0},
    {"JAN", kDateMonth, 1, 0},   {"FEB", kDateMonth, 2, 0},   {"MAR", kDateMonth, 3, 0},
    {"APR", kDateMonth, 4, 0},   {"MAY", kDateMonth, 5, 0},   {"JUN", kDateMonth, 6, 0},
    {"JUL", kDateMonth, 7, 0},   {"AUG", kDateMonth, 8, 0},   {"SEP", kDateMonth, 9, 0},
    {"OCT", kDateMonth, 10, 0},  {"NOV", kDateMonth, 11, 0},  {"DEC", kDateMonth, 12, 0},
    {"UT", kDateZone, 0, 0},     {"GMT", kDateZone, 0, 0},    {"Z", kDateZone, 0, 0},
    {"EST", kDateZone, -5, 0},   {"EDT", kDateZone, -5, 1},   {"CST", kDateZone, -6, 0},
    {"CDT", kDateZone, -6, 1},   {"MST", kDateZone, -7, 0},   {"MDT", kDateZone, -7, 1},
    {"PST", kDateZone, -8, 0},   {"PDT", kDateZone, -8, 1},
    // The military zones, with the signs RFC 822 prints.
    {"A", kDateZone, -1, 0},     {"B", kDateZone, -2, 0},     {"C", kDateZone, -3, 0},
    {"D", kDateZone, -4, 0},     {"E", kDateZone, -5, 0},     {"F", kDateZone, -6, 0},
    {"G", kDateZone, -7, 0},     {"H", kDateZone, -8, 0},     {"I", kDateZone, -9, 0},
    {"K", kDateZone, -10, 0},    {"L", kDateZone, -11, 0},    {"M", kDateZone, -12, 0},
    {"N", kDateZone, 1, 0},      {"O", kDateZone, 2, 0},      {"P", kDateZone, 3, 0},
    {"Q", kDateZone, 4, 0},      {"R", kDateZone, 5, 0},      {"S", kDateZone, 6, 0},
    {"T", kDateZone, 7, 0},      {"U", kDateZone, 8, 0},      {"V", kDateZone, 9, 0},
    {"W", kDateZone, 10, 0},     {"X", kDateZone, 11, 0},     {"Y", kDateZone, 12, 0},
};

// Zone names that a comment may carry.
constexpr DateWord kCommentZones[] = {
    {"EST", kDateCommentZone, -5, 0}, {"EDT", kDateCommentZone, -5, 1},
    {"CST", kDateCommentZone, -6, 0}, {"CDT", kDateCommentZone, -6, 1},
    {"MST", kDateCommentZone, -7, 0}, {"MDT", kDateCommentZone, -7, 1},
    {"PST", kDateCommentZone, -8, 0}, {"PDT", kDateCommentZone, -8, 1},
};

// What each state accepts, by state.
constexpr ScanAcceptance kAccepts[] = {
    {},                     // jam
    {},                     // start
    {kRuleNumber, 0, false}, {kRuleWord, 0, false},  {kRuleBlanks, 0, false}, {kRuleMinus, 0, true},
    {kRulePlus, 0, true},    {kRuleComma, 0, true},  {kRuleColon, 0, true},   {kRuleComment, 0, true},
    {kRuleOther, 0, true},
};

bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char Upper(int c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); }

// The key is filled up with zeros, as the table's shorter words are, so "U" does not match "UT".
// Letter case does not matter.
template <std::size_t N>
const DateWord* FindWord(const DateWord (&table)[N], const char* text, int length) {
  if (length > 3) return nullptr;
  char key[4] = {};
  for (int i = 0; i < length; ++i) key[i] = Upper(text[i]);
  for (const DateWord& word : table) {
    if (key[0] == word.text[0] && key[1] == word.text[1] && key[2] == word.text[2]) return &word;
  }
  return nullptr;
}
}  // namespace

// Gives the parser's direct reader the same zone words as the scanner. "PDT" gives -28800 seconds
// and daylight 1; an unknown word or a month leaves both results untouched.
bool FindDateZoneWord(const char* text, int length, std::int32_t& offset, std::int16_t& daylight) {
  const DateWord* word = FindWord(kWords, text, length);
  if (!word || word->token != kDateZone) return false;
  offset = word->value * 3600;
  daylight = static_cast<std::int16_t>(word->daylight);
  return true;
}

DATEScanner::DATEScanner(std::istream* input) : GScanner<DATESTYPE>(input, kCapacity, kLocDriver, kAccepts) {}

int DATEScanner::StartState(int) const { return kStart; }

// Only the start state chooses a kind; after that a run goes on while its characters fit, and any
// other character jams and ends it. "12:30" thus falls into digits, a colon and digits. The
// single-character states jam at once.
int DATEScanner::NextState(int state, int c) const {
  const bool digit = c >= '0' && c <= '9';
  switch (state) {
    case kStart:
      if (digit) return kDigits;
      if (IsLetter(c)) return kLetters;
      switch (c) {
        case ' ':
        case '\t': return kBlanks;
        case '-': return kMinus;
        case '+': return kPlus;
        case ',': return kComma;
        case ':': return kColon;
        case '(': return kOpenComment;
        default: return kOther;
      }
    case kDigits: return digit ? kDigits : kJamState;
    case kLetters: return IsLetter(c) ? kLetters : kJamState;
    case kBlanks: return c == ' ' || c == '\t' ? kBlanks : kJamState;
    default: return kJamState;
  }
}

int DATEScanner::Action(int rule) {
  const char* text = TokenText();
  const int length = TokenLength();
  switch (rule) {
    case kRuleNumber: {
      // Dates use numbers of one, two or four digits only; this also keeps the sum below from
      // overflowing.
      if (length == 3 || length > 4) return kDateError;
      std::int32_t value = 0;
      for (int i = 0; i < length; ++i) value = value * 10 + (text[i] - '0');
      value_ = {value, 0};
      // The digit count travels in the token because the value loses leading zeros: zone 0530
      // arrives as 530 with kDateDigits4, and year 05 as 5 with kDateDigits2.
      return length == 1 ? kDateDigits1 : (length == 2 ? kDateDigits2 : kDateDigits4);
    }
    case kRuleWord: {
      const DateWord* word = FindWord(kWords, text, length);
      if (!word) return kDateError;
      // Zones leave here in seconds, weekdays and months as the table's plain numbers.
      value_ = {word->token == kDateZone ? word->value * 3600 : word->value,
                static_cast<std::int16_t>(word->daylight)};
      return word->token;
    }
    // Blanks never reach the parser, which therefore does not expect them between the parts.
    case kRuleBlanks: return kDropText;
    case kRuleMinus: return kDateMinus;
    case kRulePlus: return kDatePlus;
    case kRuleComma: return kDateComma;
    case kRuleColon: return kDateColon;
    case kRuleComment: return ReadComment();
    default: return kDateError;
  }
}

// Reads a comment to its closing parenthesis; one that holds only a known zone name gives it.
int DATEScanner::ReadComment() {
  // Holds the first three characters, the only ones compared with the zone names.
  char head[3] = {};
  int headLength = 0;
  int depth = 1;
  bool plain = true;
  for (;;) {
    int c = NextChar();
    if (c == kEndOfInput) return kDateError;
    // The character after a backslash is taken as plain text, so an escaped parenthesis does not
    // change the depth.
    if (c == '\\') {
      plain = false;
      c = NextChar();
      if (c == kEndOfInput) return kDateError;
    } else if (c == '(') {
      plain = false;
      // Only the parenthesis that brings the depth back to 0 ends the comment: "(a(b)c)" goes
      // through 1, 2, 1 and 0.
      ++depth;
    } else if (c == ')' && --depth == 0) {
      break;
    }
    if (headLength < 3) head[headLength++] = static_cast<char>(c);
  }
  // Escapes or nested parentheses rule a zone out, as do fewer than three characters; such a
  // comment is dropped like blanks.
  const DateWord* zone = plain && headLength == 3 ? FindWord(kCommentZones, head, 3) : nullptr;
  if (!zone) return kDropText;
  value_ = {zone->value * 3600, static_cast<std::int16_t>(zone->daylight)};
  return kDateCommentZone;
}
