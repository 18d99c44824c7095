/*
 * Cuts header text into tokens with a small hand-written automaton. The base scanner works from
 * the start state, the transitions and the table of accepted rules, and Action turns a matched
 * rule into a token code and value. For quoted strings, comments and domain literals the automaton
 * matches just the opening character; the action reads the rest itself, since a finite automaton
 * cannot follow nested comments.
 */
#include "store/adrs_scanner.h"

#include <cstring>

#include "foundation/xerror.h"

namespace {

constexpr std::uint32_t kLocDriver = MakeLocation(kLocProductApp, 27, 0);
constexpr int kCapacity = 128;
constexpr std::size_t kFirstSlots = 29;

// These states index kAccepts, so its rows must keep this order; 0 is left for the jam.
enum : int { kStart = 1, kAtomChars, kSpecial, kBlanks, kLineFeed, kQuote, kBracket, kParen, kOther };
enum : int { kRuleAtom = 1, kRuleSpecial, kRuleSkip, kRuleQuoted, kRuleDomainLiteral, kRuleComment, kRuleBad };

// What each state accepts, indexed by state.
constexpr ScanAcceptance kAccepts[] = {
    {},                             // jam
    {},                             // start
    {kRuleAtom, 0, false},          // atom characters
    {kRuleSpecial, 0, true},        // a special
    {kRuleSkip, 0, false},          // blanks and tabs
    {kRuleSkip, 0, true},           // a line feed
    {kRuleQuoted, 0, true},         // the opening double quote
    {kRuleDomainLiteral, 0, true},  // the opening bracket
    {kRuleComment, 0, true},        // the opening parenthesis
    {kRuleBad, 0, true},            // any other character
};

// strchr also finds the terminating zero, hence the separate test for 0.
bool IsAtomChar(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         (c != 0 && std::strchr("!#$%&'*+-/=?^_`{}~", c) != nullptr);
}

bool IsSpecial(int c) { return c != 0 && std::strchr(",.:;<>@", c) != nullptr; }

}  // namespace

ADRSScanner::ADRSScanner(std::istream* input) : GScanner<ADRSSTYPE>(input, kCapacity, kLocDriver, kAccepts) {
  texts.reserve(kFirstSlots);
}

int ADRSScanner::StartState(int) const { return kStart; }

int ADRSScanner::NextState(int state, int c) const {
  switch (state) {
    case kStart:
      if (IsAtomChar(c)) return kAtomChars;
      if (IsSpecial(c)) return kSpecial;
      if (c == ' ' || c == '\t') return kBlanks;
      if (c == '\n') return kLineFeed;
      if (c == '"') return kQuote;
      if (c == '[') return kBracket;
      if (c == '(') return kParen;
      // Whatever is left, such as a stray backslash or closing parenthesis, ends as kBadToken.
      return kOther;
    case kAtomChars: return IsAtomChar(c) ? kAtomChars : kJamState;
    case kBlanks: return c == ' ' || c == '\t' ? kBlanks : kJamState;
    default: return kJamState;
  }
}

// Each text has its own allocation, so pointers held on the parse stack survive the vector's
// growth.
ADRSSTYPE ADRSScanner::Keep(std::string text) {
  texts.push_back(std::make_unique<std::string>(std::move(text)));
  return texts.back().get();
}

int ADRSScanner::ReadDelimited(int token) {
  const int close = token == kQuotedString ? '"' : token == kComment ? ')' : ']';
  std::string text = token == kDomainLiteral ? "[" : "";
  // Only comments raise the depth, so the other kinds end at their first unescaped close. An inner
  // closing parenthesis lowers it and is kept: after the opening one, "a(b)c)" gives "a(b)c".
  int depth = 1;
  for (;;) {
    int c = NextChar();
    if (c == kEndOfInput) return kBadToken;
    // The backslash is dropped and the next character kept untested, so an escaped quote or
    // parenthesis neither closes nor nests.
    if (c == '\\') {
      c = NextChar();
      if (c == kEndOfInput) return kBadToken;
    } else if (token == kComment && c == '(') {
      ++depth;
    } else if (token == kDomainLiteral && c == '[') {
      return kBadToken;
    } else if (c == close && --depth == 0) {
      break;
    }
    text.push_back(static_cast<char>(c));
  }
  if (token == kDomainLiteral) text.push_back(']');
  value_ = Keep(std::move(text));
  return token;
}

int ADRSScanner::Action(int rule) {
  value_ = nullptr;
  switch (rule) {
    case kRuleAtom:
      value_ = Keep(TokenText());
      return kAtom;
    case kRuleSpecial: return static_cast<unsigned char>(TokenText()[0]);
    case kRuleSkip: return kDropText;
    case kRuleQuoted: return ReadDelimited(kQuotedString);
    case kRuleDomainLiteral: return ReadDelimited(kDomainLiteral);
    case kRuleComment: return ReadDelimited(kComment);
    default: return kBadToken;
  }
}
