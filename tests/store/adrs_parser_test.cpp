/*
 * Feeds address texts to ADRSParser and compares both its verdict and the mailboxes it hands over.
 * The parser reports each mailbox through an AddressHandler while it reads, so a text that is
 * refused in the end may already have delivered some. RecordingHandler keeps all of them in order,
 * whereas CopyAddressHandler holds only the latest. The remaining tests cover the helpers for
 * comparing and writing addresses, and random texts.
 */
#include "store/adrs_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every mailbox delivered, as "local|domain|phrase".
class RecordingHandler : public AddressHandler {
 public:
  void HandleAddress(const char* localPart, const char* domain, const char* phrase) override {
    mailboxes.push_back(std::string(localPart) + "|" + domain + "|" + phrase);
  }
  std::vector<std::string> mailboxes;
};

using Mailboxes = std::vector<std::string>;

}  // namespace

// Each case gives the text, the result of Parse and the mailboxes delivered. Refused texts keep
// what came before the error: "a@b,, c@d" returns 0 but has delivered a@b. A trailing comment
// serves as the phrase for a bare address and replaces the words before an angle address, yet
// after an angle address without words the phrase stays empty. Empty list entries are accepted
// inside a group and refused outside it.
TEST(ADRSParserTest, AddressTable) {
  struct Case {
    std::string text;
    int accepted;
    Mailboxes delivered;
  } cases[] = {
      {"John Smith <js@example.com>", 1, {"js|example.com|John Smith"}},
      {"\"Smith, John\" <js@example.com>", 1, {"js|example.com|Smith, John"}},
      {"\"john smith\"@example.com", 1, {"john smith|example.com|"}},
      {"first.last@mail.example.com", 1, {"first.last|mail.example.com|"}},
      {"js@example.com (John Smith)", 1, {"js|example.com|John Smith"}},
      {"js@example.com (John (the) Smith)", 1, {"js|example.com|John (the) Smith"}},
      {"<js@example.com> (John Smith)", 1, {"js|example.com|"}},
      {"John <js@example.com> (Johnny)", 1, {"js|example.com|Johnny"}},
      {"<@relay.one,@relay.two:js@example.com>", 1, {"js|example.com|"}},
      {"js@[192.168.1.1]", 1, {"js|[192.168.1.1]|"}},
      {"js@[10.0.0.\\1]", 1, {"js|[10.0.0.1]|"}},
      {"\"a \\\"q\\\" b\" <x@y>", 1, {"x|y|a \"q\" b"}},
      {"a@b, c@d", 1, {"a|b|", "c|d|"}},
      {" a@b ,\n c@d ", 1, {"a|b|", "c|d|"}},
      {"Team: ;", 1, {}},
      {"Team: a@b, Bo <c@d>;", 1, {"a|b|", "c|d|Bo"}},
      {"Team: , a@b;, e@f", 1, {"a|b|", "e|f|"}},
      {"a@b, c@d,", 0, {"a|b|", "c|d|"}},
      {"a@b,, c@d", 0, {"a|b|"}},
      {"", 0, {}},
      {"just words", 0, {}},
      {"J. Smith <js@example.com>", 0, {}},
      {"a@b )", 0, {"a|b|"}},
      {"a@b|c", 0, {"a|b|"}},
      {"\"unterminated@example.com", 0, {}},
      {"a@b (unterminated", 0, {"a|b|"}},
      {"a@[1.2[3]", 0, {}},
      {"Team: a@b", 0, {"a|b|"}},
      {"caf\xe9@example.com", 0, {}},
  };
  for (const Case& c : cases) {
    RecordingHandler handler;
    EXPECT_EQ(ADRSParser().Parse(c.text.c_str(), handler), c.accepted) << c.text;
    EXPECT_EQ(handler.mailboxes, c.delivered) << c.text;
  }
}

TEST(ADRSParserTest, TokenLimitsAndReuse) {
  ADRSParser parser;
  RecordingHandler handler;
  // An atom must fit the scanner; quoted phrases and comments may be longer.
  EXPECT_EQ(parser.Parse((std::string(130, 'a') + "@example.com").c_str(), handler), 0);
  // Well over the 130 characters at which the atom above is refused.
  std::string phrase(300, 'p');
  EXPECT_EQ(parser.Parse(("\"" + phrase + "\" <a@b>").c_str(), handler), 1);
  EXPECT_EQ(parser.Parse(("a@b (" + phrase + ")").c_str(), handler), 1);
  // A parse that failed halfway leaves nothing behind for the next one.
  EXPECT_EQ(parser.Parse("x@y, ,", handler), 0);
  EXPECT_EQ(parser.Parse("z@w", handler), 1);
  // The handler is shared by all the parses above and still holds their mailboxes, so only the
  // last entry is compared.
  EXPECT_EQ(handler.mailboxes.back(), "z|w|");
  EXPECT_EQ(parser.CheckAddresses("Ann <ann@example.org>"), 1);
  EXPECT_EQ(parser.CheckAddresses("Ann <ann@example.org"), 0);
}

TEST(ADRSParserTest, CopyHandlerKeepsTheLastMailbox) {
  // The starting values and then a@b are overwritten in turn, the phrase included, leaving the
  // parts of the second mailbox.
  CopyAddressHandler handler("start", "", "");
  EXPECT_EQ(ADRSParser().Parse("a@b, Bo <c@d>", handler), 1);
  EXPECT_EQ(handler.GetLocalPart(), "c");
  EXPECT_EQ(handler.GetDomain(), "d");
  EXPECT_EQ(handler.GetPhrase(), "Bo");
}

TEST(ADRSParserTest, IsSameAddress) {
  // Case is ignored in the local part as well as in the domain, and phrases and comments do not
  // count. The list matches by its last mailbox. Texts without an address are not the same even
  // when they are equal.
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"John <JS@Example.COM>", "js@example.com (Someone Else)", true},
      {"js@example.com", "js@example.org", false},
      {"js@example.com", "jt@example.com", false},
      {"x@y, js@example.com", "js@example.com", true},
      {"", "", false},
      {"not an address", "not an address", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSameAddress(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(ADRSParserTest, MakeRouteAddress) {
  EXPECT_EQ(MakeRouteAddress("js", "example.com"), "<js@example.com>");
  // Special and control characters in the local part each get a backslash, the backslash itself
  // included; the domain is written unchanged, so its brackets stay bare.
  EXPECT_EQ(MakeRouteAddress("a<b>|(c)[d]\\e,f;g:h@i\"j\x01k\x7f", "[1.2.3.4]"),
            "<a\\<b\\>\\|\\(c\\)\\[d\\]\\\\e\\,f\\;g\\:h\\@i\\\"j\\\x01k\\\x7f@[1.2.3.4]>");
  CopyAddressHandler quoted;
  ADRSParser().Parse("\"john smith\"@example.com", quoted);
  // The parser delivers the local part without its quotes, so the space has to be escaped when the
  // address is written again.
  EXPECT_EQ(MakeRouteAddress(quoted.GetLocalPart().c_str(), quoted.GetDomain().c_str()), "<john\\ smith@example.com>");
}

TEST(ADRSParserTest, ArbitraryTextNeverEscapes) {
  // Texts built from the characters that matter to the scanner and the grammar.
  const std::string alphabet = "ab@.,:;<>()[]\"\\ \t\n|\xe9";
  // A fixed seed gives the same 3000 texts in every run, so a failure can be repeated. Lengths run
  // from 0 to 39.
  std::uint32_t seed = 12345;
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    int length = static_cast<int>(seed % 40);
    for (int k = 0; k < length; ++k) {
      seed = seed * 1103515245u + 12345u;
      // Taken from the upper bits, as the low bits of such a generator repeat after short periods.
      text += alphabet[(seed >> 16) % alphabet.size()];
    }
    // Steps once more outside the inner loop: a seed divisible by 40 gives length 0, and without
    // this step it would never change again.
    seed = seed * 1103515245u + 12345u;
    RecordingHandler handler;
    int accepted = ADRSParser().Parse(text.c_str(), handler);
    // An accepted text must have delivered a mailbox, unless it has a colon: an empty group such
    // as "Team: ;" is accepted with none.
    EXPECT_TRUE(accepted == 0 || !handler.mailboxes.empty() || text.find(':') != std::string::npos) << text;
  }
}
