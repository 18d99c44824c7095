/*
 * Tests the Scanner base class through a small hand-written state machine. Scan reads characters,
 * follows NextState until it jams, goes back to the last accepting state and passes its rule to
 * Action, which returns a token code or drops the text. Characters read too far stay pending for
 * the next Scan, NextChar or SkipPast. The tests cover this pull mode, and the last one feeds
 * characters one at a time instead.
 */
#include "foundation/scanner.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/date_messages.h"
#include "foundation/xerror.h"

namespace {
// A small machine: "ab" and "abcd", runs of digits, "q" when "=" follows, dropped line feeds;
// every other character matches nothing.
class TestScanner : public Scanner {
 public:
  enum : int { kAb = 300, kAbcd, kNumber, kQ };
  TestScanner(std::istream* input, int capacity) : Scanner(input, capacity, MakeLocation(48, 99, 1), kAccepts) {}
  int Scan() override { return RunScan(); }

 protected:
  enum : int { kStart = 1, kA, kAB, kABC, kABCD, kDigits, kQState, kQEquals, kLineFeed };
  // Indexed by state, so the order must match the enum below kStart = 1: entry 3 is kAB with rule
  // 1, and empty entries accept nothing. The second number is how many trailing characters go back
  // to the input, 1 for the "=" after "q". The last is true where no further character could
  // extend the match.
  static constexpr ScanAcceptance kAccepts[] = {
      {}, {}, {}, {1, 0, false}, {}, {2, 0, true}, {3, 0, false}, {}, {4, 1, true}, {5, 0, true}};
  int StartState(int) const override { return kStart; }
  int NextState(int state, int c) const override {
    switch (state) {
      case kStart:
        if (c == 'a') return kA;
        if (c >= '0' && c <= '9') return kDigits;
        if (c == 'q') return kQState;
        if (c == '\n') return kLineFeed;
        return kJamState;
      case kA: return c == 'b' ? kAB : kJamState;
      case kAB: return c == 'c' ? kABC : kJamState;
      case kABC: return c == 'd' ? kABCD : kJamState;
      case kDigits: return c >= '0' && c <= '9' ? kDigits : kJamState;
      case kQState: return c == '=' ? kQEquals : kJamState;
      default: return kJamState;
    }
  }
  int Action(int rule) override {
    switch (rule) {
      case 1: return kAb;
      case 2: return kAbcd;
      case 3: return kNumber;
      case 4: return kQ;
      default: return kDropText;
    }
  }
};

// Every token of the input as "code:text".
std::vector<std::string> Tokens(const std::string& input, int capacity = 20) {
  std::istringstream stream(input);
  TestScanner scanner(&stream, capacity);
  std::vector<std::string> tokens;
  // Code 0 marks the end of input, so it cannot serve as a token code.
  for (int code = scanner.Scan(); code != 0; code = scanner.Scan()) {
    tokens.push_back(std::to_string(code) + ":" + scanner.TokenText());
  }
  return tokens;
}

int ThrownId(const std::function<void()>& f) {
  try {
    f();
  } catch (const XError& e) {
    return e.MessageId();
  }
  // Zero means that nothing was thrown.
  return 0;
}
}  // namespace

TEST(ScannerTest, LongestMatchDropsUnmatchedAndKeepsPendingCharacters) {
  // In "q=q" the first q matches and its "=" goes back, then is dropped as unmatched; the last q
  // is dropped because no "=" follows.
  struct Case {
    const char* input;
    std::vector<std::string> tokens;
  } cases[] = {
      {"abcd", {"301:abcd"}},
      {"abcdab", {"301:abcd", "300:ab"}},
      // Three characters of the longer rule: the two-character token, then the rest goes on.
      {"abc1", {"300:ab", "302:1"}},
      {"abc", {"300:ab"}},
      {" ?ab  12", {"300:ab", "302:12"}},
      {"a", {}},
      {"q=q", {"303:q"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Tokens(c.input), c.tokens) << c.input;
}

TEST(ScannerTest, CapacityBoundsATokenAt4191) {
  // Seven digits leave room for the character read ahead. Eight fill the buffer while the number
  // could still go on, which is an error.
  EXPECT_EQ(Tokens("1234567 8", 8), (std::vector<std::string>{"302:1234567", "302:8"}));
  EXPECT_EQ(ThrownId([] { Tokens("12345678", 8); }), kMsgSymbolTooLong);
  // A token that ends at the capacity because nothing could extend it is fine.
  EXPECT_EQ(Tokens("abcd", 4), (std::vector<std::string>{"301:abcd"}));
}

TEST(ScannerTest, EndOfInputReturnsZeroAndResets) {
  std::istringstream stream("ab");
  TestScanner scanner(&stream, 20);
  EXPECT_EQ(scanner.Scan(), TestScanner::kAb);
  EXPECT_EQ(scanner.Scan(), 0);
  // The end is repeatable: another Scan still returns 0 until SetInput supplies a new stream.
  EXPECT_EQ(scanner.Scan(), 0);
  std::istringstream next("12");
  scanner.SetInput(&next, 7);
  EXPECT_EQ(scanner.Scan(), TestScanner::kNumber);
  EXPECT_STREQ(scanner.TokenText(), "12");
  EXPECT_EQ(scanner.LineNumber(), 7);
}

TEST(ScannerTest, LineNumbersCountConsumedLineFeedsOnly) {
  std::istringstream stream("1\n\n2");
  TestScanner scanner(&stream, 20);
  EXPECT_EQ(scanner.Scan(), TestScanner::kNumber);
  EXPECT_EQ(scanner.LineNumber(), 1);  // the line feed read ahead is not consumed yet
  EXPECT_EQ(scanner.Scan(), TestScanner::kNumber);
  EXPECT_STREQ(scanner.TokenText(), "2");
  // Dropped line feeds are counted too: 1 plus the two before the "2".
  EXPECT_EQ(scanner.LineNumber(), 3);
}

TEST(ScannerTest, PushBackAndDirectReading) {
  std::istringstream stream("ab xy");
  TestScanner scanner(&stream, 4);
  EXPECT_EQ(scanner.Scan(), TestScanner::kAb);
  // The read-ahead blank is the first pending character.
  EXPECT_EQ(scanner.NextChar(), ' ');
  EXPECT_EQ(scanner.NextChar(), 'x');
  EXPECT_STREQ(scanner.TokenText(), "ab");
  scanner.UnreadChar('\n');
  // Pushing back a line feed takes the count down by one, and reading it again restores it.
  EXPECT_EQ(scanner.LineNumber(), 0);
  scanner.UnreadChar('b');
  EXPECT_EQ(scanner.NextChar(), 'b');
  EXPECT_EQ(scanner.NextChar(), '\n');
  EXPECT_EQ(scanner.LineNumber(), 1);
  EXPECT_EQ(scanner.NextChar(), 'y');
  EXPECT_EQ(scanner.NextChar(), Scanner::kEndOfInput);
  // The token and the pushed-back characters share the capacity.
  scanner.UnreadChar('1');
  scanner.UnreadChar('2');
  // The token "ab" takes two of the four places and '1' and '2' the others, so a third character
  // does not fit.
  EXPECT_EQ(ThrownId([&] { scanner.UnreadChar('3'); }), kMsgPushBackOverflow);
  EXPECT_EQ(scanner.Scan(), TestScanner::kNumber);
  // Pushed-back characters are read last in, first out.
  EXPECT_STREQ(scanner.TokenText(), "21");
}

TEST(ScannerTest, CutTokenAndSkipPast) {
  std::istringstream stream("abcd--x-->12");
  TestScanner scanner(&stream, 20);
  EXPECT_EQ(scanner.Scan(), TestScanner::kAbcd);
  // Keeps the first two characters and returns "cd" to the input.
  scanner.CutToken(2);
  EXPECT_STREQ(scanner.TokenText(), "ab");
  EXPECT_EQ(scanner.NextChar(), 'c');
  scanner.CutToken(50);  // beyond the buffered text: nothing happens
  EXPECT_STREQ(scanner.TokenText(), "ab");
  // Passes over "d--x-->"; the "--" before the x is only a partial match and must not end the
  // search.
  EXPECT_TRUE(scanner.SkipPast("-->"));
  EXPECT_EQ(scanner.Scan(), TestScanner::kNumber);
  EXPECT_FALSE(scanner.SkipPast("zz"));
}

TEST(ScannerTest, PushModeAsksForMoreInput) {
  TestScanner scanner(nullptr, 20);
  EXPECT_EQ(scanner.FeedChar('a'), Scanner::kNeedMoreInput);
  EXPECT_EQ(scanner.FeedChar('b'), Scanner::kNeedMoreInput);
  EXPECT_EQ(scanner.FeedChar('c'), Scanner::kNeedMoreInput);
  // After "abc" the longer "abcd" is still possible. The '1' rules it out, so "ab" is returned and
  // "c1" stays pending for Resume.
  EXPECT_EQ(scanner.FeedChar('1'), TestScanner::kAb);
  EXPECT_STREQ(scanner.TokenText(), "ab");
  EXPECT_EQ(scanner.Resume(), Scanner::kNeedMoreInput);  // "c" dropped, "1" may go on
  // Only the end of input settles the number, since another digit could have followed.
  EXPECT_EQ(scanner.FeedChar(Scanner::kEndOfInput), TestScanner::kNumber);
  EXPECT_STREQ(scanner.TokenText(), "1");
  EXPECT_EQ(scanner.Resume(), 0);
  // Four characters were fed and consumed, the dropped "c" included.
  EXPECT_EQ(scanner.Column(), 4);
}
