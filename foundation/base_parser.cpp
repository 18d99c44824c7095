/*
 * Supplies the state stack and error paths for a derived parser's DoParse, which Parse calls after
 * refusing a null scanner. State survives between calls: BeginParse resets it only when restart_
 * is set, at construction or by Accept, so an abandoned parse is not reset by the next one.
 */
#include "foundation/base_parser.h"

#include "foundation/date_messages.h"
#include "foundation/xerror.h"

namespace {
constexpr std::uint32_t kLocHandleError = MakeLocation(kLocProductFoundation, 0, 385);
constexpr std::uint32_t kLocParse = MakeLocation(kLocProductFoundation, 0, 361);
}  // namespace

// The extra entry is slot 0, which stays 0 as the bottom; pushes fill slots 1 to stackCapacity.
BaseParser::BaseParser(int stackCapacity)
    : capacity_(stackCapacity), stack_(new std::int16_t[stackCapacity + 1]()) {}

BaseParser::~BaseParser() = default;

int BaseParser::Parse(Scanner* scanner) {
  if (!scanner) throw XError(kLocParse, kInternalErrorId);
  return DoParse(scanner);
}

int BaseParser::HandleError(int messageId) {
  if (messageId == kMsgSyntaxError) return 1;
  throw XError(kLocHandleError, messageId);
}

void BaseParser::BeginParse(int startState) {
  if (!restart_) return;
  errorCount_ = 0;
  recoveryCount_ = 0;
  top_ = 0;
  currentState_ = static_cast<std::int16_t>(startState);
  lookahead_ = -1;
  restart_ = false;
}

// An override of HandleError may return 0 to abandon the parse; a nonzero answer continues only
// after a syntax error and otherwise throws.
bool BaseParser::Report(int messageId) {
  if (HandleError(messageId) == 0) return false;
  if (messageId == kMsgSyntaxError) return true;
  throw XError(kLocHandleError, messageId);
}

bool BaseParser::PushState(int state) {
  if (top_ >= capacity_) return Report(kMsgParserStackOverflow);
  stack_[++top_] = static_cast<std::int16_t>(state);
  return true;
}

// Popping more than the depth stops at the bottom slot.
void BaseParser::PopStates(int count) { top_ = count >= top_ ? 0 : top_ - count; }

bool BaseParser::ReportSyntaxError() {
  ++errorCount_;
  return Report(kMsgSyntaxError);
}

bool BaseParser::ReportRecoveryFailure() { return Report(kMsgRecoveryFailed); }

int BaseParser::Accept() {
  restart_ = true;
  return 0;
}
