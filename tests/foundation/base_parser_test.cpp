/*
 * Exercises the parser base class's state stack, error count and error hook through small
 * subclasses. CountingParser replaces a grammar with fixed numbers of syntax errors and pushed
 * states, and gives up with 1 as soon as a step returns false. It never reads its scanner, so
 * NullScanner only supplies the non-null pointer that Parse insists on.
 */
#include "foundation/base_parser.h"

#include <gtest/gtest.h>

#include "foundation/date_messages.h"
#include "foundation/scanner.h"
#include "foundation/xerror.h"

namespace {
// Pushes a state per token until the input ends; "error" tokens report syntax errors.
class CountingParser : public BaseParser {
 public:
  explicit CountingParser(int capacity, int tokens, int errors = 0)
      : BaseParser(capacity), tokens_(tokens), errors_(errors) {}
  int handled = 0;
  int HandleError(int id) override {
    ++handled;
    // Zero for anything but a syntax error makes the failing PushState return false, which DoParse
    // turns into the result 1.
    return id == kMsgSyntaxError ? 1 : 0;
  }

 protected:
  int DoParse(Scanner*) override {
    BeginParse(1);
    for (int i = 0; i < errors_; ++i) {
      if (!ReportSyntaxError()) return 1;
    }
    for (int i = 0; i < tokens_; ++i) {
      if (!PushState(i)) return 1;
    }
    return Accept();
  }

 private:
  int tokens_;
  int errors_;
};

constexpr ScanAcceptance kAccepts[] = {{}, {}};

class NullScanner : public Scanner {
 public:
  NullScanner() : Scanner(nullptr, 4, 0, kAccepts) {}
  int Scan() override { return RunScan(); }

 protected:
  int StartState(int) const override { return 1; }
  int NextState(int, int) const override { return kJamState; }
  int Action(int) override { return kDropText; }
};

class BareParser : public BaseParser {
 public:
  BareParser() : BaseParser(2) {}
  using BaseParser::HandleError;

 protected:
  int DoParse(Scanner*) override { return 0; }
};
}  // namespace

TEST(BaseParserTest, BaseErrorHookRecoversOnlyFromSyntaxErrors) {
  BareParser parser;
  EXPECT_EQ(parser.HandleError(kMsgSyntaxError), 1);
  // For these ids the base hook throws instead of returning, and the exception carries the same
  // id.
  for (int id : {kMsgParserStackOverflow, kMsgRecoveryFailed}) {
    try {
      parser.HandleError(id);
      ADD_FAILURE() << id;
    } catch (const XError& e) {
      EXPECT_EQ(e.MessageId(), id);
    }
  }
}

TEST(BaseParserTest, StackOverflowAbandonsWhenTheHookSaysSo) {
  NullScanner scanner;
  // Three pushes fill a capacity of 3 exactly; the parser below fails on its fourth.
  CountingParser fits(3, 3, 2);
  EXPECT_EQ(fits.Parse(&scanner), 0);
  EXPECT_EQ(fits.ErrorCount(), 2);
  EXPECT_EQ(fits.Parse(&scanner), 0);  // starts afresh after an accepted input
  // Still 2 and not 4: the count does not carry over from the previous parse.
  EXPECT_EQ(fits.ErrorCount(), 2);
  CountingParser overflows(3, 4);
  EXPECT_EQ(overflows.Parse(&scanner), 1);
  EXPECT_EQ(overflows.handled, 1);
  EXPECT_THROW(overflows.Parse(nullptr), XError);
}
