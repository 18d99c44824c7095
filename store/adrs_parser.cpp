/*
 * Runs a table-driven shift-reduce parse over the tokens of an ADRSScanner. Reductions build the
 * local part, domain and phrase in members that the rules share, and a delivering rule hands them
 * to the handler in the middle of the parse, so a later syntax error cannot take back a mailbox
 * already reported. Helpers beside the parser compare addresses and write the SMTP path.
 */
#include "store/adrs_parser.h"

#include <sstream>

#include "foundation/xerror.h"
#include "platform/win/win_string.h"
#include "store/adrs_parser_tables.h"

namespace {

using namespace adrs_tables;

constexpr int kStackCapacity = 150;
constexpr std::uint32_t kLocWrongScanner = MakeLocation(kLocProductApp, 27, 1);

int TerminalOf(int token) {
  switch (token) {
    case 0: return kTEnd;
    case ',': return kTComma;
    case '.': return kTDot;
    case ':': return kTColon;
    case ';': return kTSemicolon;
    case '<': return kTLess;
    case '>': return kTGreater;
    case '@': return kTAt;
    case ADRSScanner::kAtom: return kTAtom;
    case ADRSScanner::kDomainLiteral: return kTDomainLiteral;
    case ADRSScanner::kQuotedString: return kTQuotedString;
    case ADRSScanner::kComment: return kTComment;
    default: return kTBad;
  }
}

}  // namespace

ADRSParser::ADRSParser() : Parser<ADRSSTYPE>(kStackCapacity) {}

// Turns the base class's 0 for success into 1, and an exception into 0. Values on the parse stack
// point to strings the scanner owns, so the scanner must outlive the parse. Null text is parsed as
// empty.
int ADRSParser::Parse(const char* text, AddressHandler& addressHandler) {
  handler = &addressHandler;
  std::istringstream in(text ? text : "");
  try {
    ADRSScanner scanner(&in);
    return Parse(&scanner) == 0 ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int ADRSParser::CheckAddresses(const char* text) {
  CopyAddressHandler ignored;
  return Parse(text, ignored);
}

void ADRSParser::Deliver(const std::string& deliveredPhrase) {
  if (handler) handler->HandleAddress(localPart.c_str(), domain.c_str(), deliveredPhrase.c_str());
}

void ADRSParser::RunAction(int rule) {
  const Rule& r = kRules[rule];
  // The rule's values are still on the stack here, as DoParse pops them afterwards; an empty rule
  // has none.
  const std::string* last = r.length ? RuleValue(r.length, r.length) : nullptr;
  switch (r.action) {
    case kLocalFirst: localPart = *last; break;
    case kLocalNext: localPart += "." + *last; break;
    case kDomainFirst: domain = *last; break;
    case kDomainNext: domain += "." + *last; break;
    case kPhraseFirst: phrase = *last; break;
    case kPhraseNext: phrase += " " + *last; break;
    case kCommentAsPhrase: phrase = *last; break;
    // The phrase member may still hold an earlier mailbox's text, so it is not passed here.
    case kDeliverPlain: Deliver(std::string()); break;
    case kDeliverWithComment:
    case kDeliverWithPhrase: Deliver(phrase); break;
    case kAccept:
    case kNoAction: break;
  }
}

int ADRSParser::DoParse(Scanner* scanner) {
  auto* adrs = dynamic_cast<GScanner<ADRSSTYPE>*>(scanner);
  if (!adrs) throw XError(kLocWrongScanner, kInternalErrorId);
  BeginParse(kStartState);
  // A parse abandoned by an exception leaves its stack behind; every parse starts clean.
  PopStates(StackDepth());
  lookahead_ = -1;
  recoveryCount_ = 0;
  localPart.clear();
  domain.clear();
  phrase.clear();
  if (!Push(kStartState, nullptr)) return 1;
  for (;;) {
    if (lookahead_ < 0) {
      lookahead_ = static_cast<std::int16_t>(adrs->Scan());
      delivered = *adrs->TokenValue();
    }
    currentState_ = static_cast<std::int16_t>(TopState());
    // A positive entry shifts and a negative one reduces, each offset by one: 5 pushes state 4, -5
    // reduces by rule 4. Zero is a syntax error.
    currentAction_ = kAction[currentState_][TerminalOf(lookahead_)];
    if (currentAction_ > 0) {
      if (!Push(currentAction_ - 1, delivered)) return 1;
      shifted = delivered;
      lookahead_ = -1;
      if (recoveryCount_ > 0) --recoveryCount_;
      continue;
    }
    if (currentAction_ < 0) {
      int rule = -currentAction_ - 1;
      if (kRules[rule].action == kAccept) return Accept();
      int length = kRules[rule].length;
      // Taken before the pop, the first symbol's value becomes the value of the whole rule. The
      // goto then depends on the state the pop uncovers.
      reduction = length ? RuleValue(length, 1) : nullptr;
      RunAction(rule);
      PopStates(length);
      if (!Push(kGoto[TopState()][kRules[rule].lhs], reduction)) return 1;
      continue;
    }
    // The grammar has no error productions: no state can take the error token, so recovery
    // empties the stack and fails.
    if (!ReportSyntaxError()) return 1;
    PopStates(StackDepth());
    ReportRecoveryFailure();
    return 1;
  }
}

bool IsSameAddress(const char* text1, const char* text2) {
  CopyAddressHandler address1;
  CopyAddressHandler address2;
  // Texts that do not parse never count as the same address, even when identical.
  if (!ADRSParser().Parse(text1, address1) || !ADRSParser().Parse(text2, address2)) return false;
  return lstrcmpi(address1.GetLocalPart().c_str(), address2.GetLocalPart().c_str()) == 0 &&
         lstrcmpi(address1.GetDomain().c_str(), address2.GetDomain().c_str()) == 0;
}

std::string MakeRouteAddress(const char* localPart, const char* domain) {
  std::string path = "<";
  for (const char* p = localPart; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c < 32 || c == 127 || std::string_view("<>|()[]\\,;:@\" ").find(static_cast<char>(c)) != std::string_view::npos) {
      path += '\\';
    }
    path += static_cast<char>(c);
  }
  path += '@';
  path += domain;
  path += '>';
  return path;
}
