#include "compose/attribution.h"

#include <gtest/gtest.h>

#include <string>

#include "store/msg_fields.h"

namespace {

TEST(AttributionTest, TokensAndEscapesExpand) {
  MsgFields source;
  source.Set(kFieldDate, "Mon, 1 Jan 2001 10:00:00 GMT");
  source.Set(kFieldFrom, "Joe <joe@example.org>");
  source.Set(kFieldSubject, "Hello");
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"On %date%, %from% wrote:\\n", "On Mon, 1 Jan 2001 10:00:00 GMT, Joe <joe@example.org> wrote:\r\n"},
      {"%f% / %FULL-NAME% / %Full%", "Joe / Joe / Joe"},
      {"%news% %N% %NEWSGROUPS%", "comp.lang.c comp.lang.c comp.lang.c"},
      {"[%full-names%]", "[]"},  // longer than full-name: a field name that does not exist
      {"[%subject%] [%SUBJECT%]", "[Hello] [Hello]"},
      {"[%bogus%] [%keywords%]", "[] []"},  // no such field; a field the source lacks
      {"100%% sure, %%%date%", "100% sure, %Mon, 1 Jan 2001 10:00:00 GMT"},
      {"open %subject", "open Hello"},  // a token may run to the end
      {"a\\tb\\Tc\\Nd", "a\tb\tc\r\nd"},
      {"\\x\\\\\\%", "x\\%"},
      {"end\\", "end"},  // a trailing backslash writes nothing
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string out;
    ExpandAttribution(c.text, source, "Joe", "comp.lang.c", out);
    EXPECT_EQ(out, c.expected) << c.text;
  }
}

TEST(AttributionTest, WithoutADateTheDatePartIsLeftOut) {
  MsgFields source;
  source.Set(kFieldFrom, "Joe <joe@example.org>");
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"On %date%, in %newsgroups% you wrote:\\n", "In Inbox you wrote:\r\n"},
      {"On %date%, %from% wrote:\\n", "Joe <joe@example.org> wrote:\r\n"},
      {"On %date%, you wrote:", "You wrote:"},
      {"> \\n%date%, %from% wrote:", "> \r\nJoe <joe@example.org> wrote:"},  // the token opens the second line
  };
  for (const Case& c : cases) {
    std::string out;
    ExpandAttribution(c.text, source, "Joe", "Inbox", out);
    EXPECT_EQ(out, c.expected) << c.text;
  }
}

}  // namespace
