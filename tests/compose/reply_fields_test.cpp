/*
 * Checks the two strings a reply derives from its source message: a subject with a single "Re: "
 * in front, and a references list that ends in the new message id. Both come from plain functions
 * of their arguments, so tables cover the input forms and generated strings cover the length
 * limits. References are dropped whole from the oldest end.
 */
#include "compose/reply_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ReplySubjectTest, PrefixesAreSkippedBeforeOneNewPrefix) {
  struct Case {
    const char* subject;
    const char* reply;
  } cases[] = {
      {"Hello", "Re: Hello"},
      {"Re: re:Re: Hello", "Re: Hello"},
      {"RE:   Hello", "Re: Hello"},
      {"Reply to all", "Re: Reply to all"},  // a word starting with re is no prefix
      {"Re:\tHello", "Re: \tHello"},          // only spaces go with a prefix
      {"Re Hello", "Re: Re Hello"},
      {"", "Re: "},
      {"Re: ", "Re: "},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeReplySubject(c.subject), c.reply) << c.subject;
}

TEST(ReplySubjectTest, AtMost500CharactersOfTheSubjectAreKept) {
  // The old prefix is skipped before the 500 characters are counted, so the result is 504 long.
  const std::string longSubject = "Re: " + std::string(600, 'x');
  EXPECT_EQ(MakeReplySubject(longSubject.c_str()), "Re: " + std::string(500, 'x'));
}

TEST(ReferencesTest, TheNewMessageIdFollowsTheSourceReferences) {
  struct Case {
    const char* source;
    const char* expected;
  } cases[] = {
      {"", "<new@x>"},
      {"<a@x> <b@x>", "<a@x> <b@x> <new@x>"},
      {"junk before <a@x>", "<a@x> <new@x>"},  // the text before the first "<" goes
      {"no angle at all", "<new@x>"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeReferences(c.source, "<new@x>"), c.expected) << c.source;
}

// Cuts from the front to reach the exact length, so the newest references stay whole.
std::string ReferencesOfLength(std::size_t length) {
  std::string references;
  for (int i = 0; references.size() < length; ++i) {
    if (!references.empty()) references += ' ';
    references += "<r" + std::to_string(i) + "@example.org>";
  }
  return references.substr(references.size() - length);  // may start inside a reference
}

TEST(ReferencesTest, TheOldestReferencesGoUntilTheResultFits1000Characters) {
  // 990 characters, a blank and the id of 20 make 1011, so at least one reference has to go.
  const std::string source = ReferencesOfLength(990);
  const std::string id = "<0123456789@abc.def>";
  ASSERT_EQ(id.size(), 20u);
  const std::string result = MakeReferences(source, id);
  EXPECT_LE(result.size(), 1000u);
  EXPECT_EQ(result.front(), '<');
  const std::string whole = source + " " + id;
  ASSERT_GE(whole.size(), result.size());
  EXPECT_EQ(whole.substr(whole.size() - result.size()), result);  // the newest references stay
  // Only as many as needed went: one more reference would not fit.
  const std::size_t before = source.rfind('<', source.size() - (result.size() - id.size() - 1) - 1);
  // The search began just before the first kept reference, so this is the start of the newest one
  // dropped.
  ASSERT_NE(before, std::string::npos);
  EXPECT_GT(source.size() - before + 1 + id.size(), 1000u);
}

TEST(ReferencesTest, AMessageIdOf999CharactersKeepsEveryReference) {
  // With its blank this id fills all 1000 characters, and the references are then expected in
  // full, 1011 characters in total.
  const std::string id = "<" + std::string(997, 'm') + ">";
  EXPECT_EQ(MakeReferences("<a@x> <b@x>", id), "<a@x> <b@x> " + id);
  const std::string shorter = "<" + std::string(996, 'm') + ">";
  EXPECT_EQ(MakeReferences("<a@x> <b@x>", shorter), shorter);  // 998: no reference fits beside it
}

}  // namespace
