/*
 * Checks how answers to stored articles are prepared: follow-ups, replies, forwards, new posts and
 * cancels. The fixture writes a newsgroup and a folder to disk and opens both; a test then picks
 * an article by its row, calls a builder and compares the header fields and the text that come
 * back. Settings and group properties change what the builders do, so tests alter them between
 * calls. Notices and message boxes are answered by scripts that have to be queued before the
 * builder runs.
 */
#include "compose/answer_builder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/text_codec.h"
#include "platform/win/windows.h"
#include "store/article_list.h"
#include "store/def_group_props.h"
#include "store/group_file_view.h"
#include "store/group_rec.h"
#include "store/out_box_view.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/out_box_fixture.h"
#include "tests/support/scripted_dialog.h"

namespace {

// The dates stand in the articles' headers and again in the expected attribution lines, which
// repeat them unchanged.
constexpr const char* kDate0 = "Mon, 1 Jan 2001 10:00:00 GMT";
constexpr const char* kDate1 = "Tue, 2 Jan 2001 11:00:00 GMT";

// These are row numbers in the group, and the expected message ids follow them: kPost is <0@test>,
// kBare <3@test> and kMine <4@test>. A new entry put in the middle would shift the ids that the
// tests expect.
enum { kPost, kMail, kPoll, kBare, kMine, kLong, kLongUtf8, kGroupCount };

std::vector<TestArticle> GroupArticles() {
  std::vector<TestArticle> a(kGroupCount);
  // Several prefixes in mixed case and spacing; an answer must reduce them to a single "Re: ".
  a[kPost].subject = "Re: re:Re: Hello";
  a[kPost].author = "Joe <joe@example.org>";
  // Reply-To differs from From, there are two newsgroups and two references, and the text has an
  // empty line, so one article covers the choice of address, the groups, the references and the
  // quoting.
  a[kPost].body = std::string("Newsgroups: comp.lang.c,comp.std.c\r\nFrom: Joe <joe@example.org>\r\nDate: ") + kDate0 +
                  "\r\nSubject: Re: re:Re: Hello\r\nReferences: <r1@x> <r2@x>\r\nReply-To: joe.reply@example.org\r\n"
                  "\r\nline one\r\n\r\nline three\r\n";
  a[kMail].subject = "Mail";
  a[kMail].author = "Ann <ann@example.org>";
  // The flag marks the row as e-mail, which rules out a follow-up and changes the attribution of
  // replies and forwards.
  a[kMail].flags = kArticleIsMail;
  a[kMail].body = std::string("From: Ann <ann@example.org>\r\nDate: ") + kDate1 + "\r\nSubject: Mail\r\n\r\nmail body\r\n";
  a[kPoll].subject = "Poll";
  a[kPoll].author = "Pat <pat@example.org>";
  // "Poster" in this header is not a group name: it asks for answers by mail.
  a[kPoll].body = std::string("Newsgroups: comp.lang.c\r\nFrom: Pat <pat@example.org>\r\nDate: ") + kDate0 +
                  "\r\nFollowup-To: Poster\r\nSubject: Poll\r\n\r\nvote here\r\n";
  // This article has a row but no body, so the builders have only the row to work from.
  a[kBare].subject = "Bare";
  a[kBare].author = "Bob <bob@example.org>";
  a[kMine].subject = "Mine";
  a[kMine].author = "Me Myself <ME@Example.org>";
  a[kMine].body = std::string("Newsgroups: comp.lang.c\r\nFrom: Me Myself <ME@Example.org>\r\nDate: ") + kDate0 +
                  "\r\nFollowup-To: comp.answers\r\nSubject: Mine\r\n\r\nmy text\r\n";
  a[kLong].subject = "Long";
  a[kLong].body = "From: Lou <lou@example.org>\r\nSubject: Long\r\n\r\n";
  // A line is 72 bytes with its line end, so the text is about 72,000 bytes, and 73,000 once
  // quoted. The test for cutting relies on this being more than an answer's body can hold.
  for (int i = 0; i < 1000; ++i) a[kLong].body += std::string(70, 'a' + i % 26) + "\r\n";
  a[kLongUtf8].subject = "Long";
  a[kLongUtf8].body = "From: Lou <lou@example.org>\r\nSubject: Long\r\n\r\n";
  // 74 bytes a quoted line: the limit falls inside a character.
  for (int i = 0; i < 1000; ++i) {
    // 35 characters of two bytes make 70; the x, the line end and the quote sign bring the line to
    // 74.
    for (int k = 0; k < 35; ++k) a[kLongUtf8].body += "\xC3\xA9";
    a[kLongUtf8].body += "x\r\n";
  }
  return a;
}

std::vector<TestArticle> FolderArticles() {
  std::vector<TestArticle> a(1);
  a[0].subject = "Saved";
  a[0].author = "Sue <sue@example.org>";
  a[0].body = std::string("From: Sue <sue@example.org>\r\nDate: ") + kDate1 + "\r\nSubject: Saved\r\n\r\nkept\r\n";
  return a;
}

// The length is passed along with the pointer, so the string does not depend on a closing zero.
std::string TextOf(const PreparedAnswer& answer) { return std::string(answer.text->GetPtr(0), answer.text->GetLength()); }

// Absent fields read as "(none)".
std::string FieldOf(const PreparedAnswer& answer, int id) {
  // This keeps a missing field apart from an empty one: a forward has a To field with nothing in
  // it, while a plain follow-up has no To at all.
  std::string value;
  return answer.fields->Get(id, value) ? value : "(none)";
}

class AnswerBuilderTest : public testing::Test, public OutBoxFixture {
 protected:
  // Members are initialized in the order they are declared, so this one exists to write the files
  // before the views below open them. It must stay above them.
  bool written = [] {
    WriteGroupFiles({{"comp.lang.c", kGroupSubscribed, 7}, {"Saved", kGroupFolder, 9}});
    WriteArticleDatabase(7, GroupArticles());
    WriteArticleDatabase(9, FolderArticles());
    // This address decides which posts count as the user's own. It is set before the defaults are
    // reloaded, and the destructor keeps the same order when it clears it.
    SetStringParam(Setting::ProfileEMailAddress, "me@example.org");
    DefGroupProps::ReloadDefaults();
    return true;
  }();
  GroupFileView groups{manager};
  // The positions 0 and 1 follow the order of the entries given to WriteGroupFiles: first the
  // newsgroup, then the folder. Both views get their ids from groups, which must therefore be
  // declared first.
  ArticleListView group{manager, groups.GetArticleListDocId(0), true};
  ArticleListView folder{manager, groups.GetArticleListDocId(1), true};

  ~AnswerBuilderTest() override {
    SetStringParam(Setting::ProfileEMailAddress, "");
    DefGroupProps::ReloadDefaults();
  }
  ArticleList& Group() { return *group.GetList(); }
  ArticleList& Folder() { return *folder.GetList(); }
  // Works on a copy of the group's properties and writes it back, so the change takes effect only
  // with SetGroupProps. The parameter is a plain function pointer, so the lambdas passed in cannot
  // capture anything.
  void SetOwnPostingProps(void (*change)(DefGroupProps&)) {
    DefGroupProps props = Group().GetGroupProps(false);
    change(props);
    Group().SetGroupProps(props);
  }
};

TEST_F(AnswerBuilderTest, AFollowUpQuotesTheSourceUnderTheDefaultAttribution) {
  std::optional<PreparedAnswer> answer = BuildFollowUp(Group(), kPost);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->mail);
  EXPECT_EQ(FieldOf(*answer, kFieldNewsgroups), "comp.lang.c,comp.std.c");
  EXPECT_EQ(FieldOf(*answer, kFieldSubject), "Re: Hello");
  // The source's own references come first and its message id is added at the end.
  EXPECT_EQ(FieldOf(*answer, kFieldReferences), "<r1@x> <r2@x> <0@test>");
  // The Reply-To address is used and not the one in From.
  EXPECT_EQ(FieldOf(*answer, kFieldXCCAuthorTo), "joe.reply@example.org");
  EXPECT_EQ(FieldOf(*answer, kFieldTo), "(none)");
  // An empty line of the source becomes a bare quote sign, so the quoted block has no gaps.
  EXPECT_EQ(TextOf(*answer), std::string("On ") + kDate0 +
                                 ", Joe <joe@example.org> wrote:\r\n\r\n>line one\r\n>\r\n>line three\r\n\r\n");
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(AnswerBuilderTest, AFollowUpGoesToFollowupToOrTheCurrentGroup) {
  // Followup-To replaces the groups named in Newsgroups.
  EXPECT_EQ(FieldOf(*BuildFollowUp(Group(), kMine), kFieldNewsgroups), "comp.answers");
  // Without a stored body the row alone gives the fields: the group stands for Newsgroups.
  std::optional<PreparedAnswer> bare = BuildFollowUp(Group(), kBare);
  EXPECT_EQ(FieldOf(*bare, kFieldNewsgroups), "comp.lang.c");
  // With no stored references the source's own id stands alone.
  EXPECT_EQ(FieldOf(*bare, kFieldReferences), "<3@test>");
  EXPECT_EQ(FieldOf(*bare, kFieldXCCAuthorTo), "Bob <bob@example.org>");
  EXPECT_EQ(FieldOf(*bare, kFieldSubject), "Re: Bare");
  // With no text to quote the attribution line is left out as well, and only a line end remains.
  EXPECT_EQ(TextOf(*bare), "\r\n");
  // A folder has no current group to fall back on.
  std::optional<PreparedAnswer> saved = BuildFollowUp(Folder(), 0);
  EXPECT_EQ(FieldOf(*saved, kFieldNewsgroups), "(none)");
  EXPECT_EQ(TextOf(*saved), std::string("On ") + kDate1 + ", Sue <sue@example.org> wrote:\r\n\r\n>kept\r\n\r\n");

  SetIntParam(Setting::MessageCurrentGroupOnly, 1);
  // The source names two groups, and with this setting only the one being read is kept.
  EXPECT_EQ(FieldOf(*BuildFollowUp(Group(), kPost), kFieldNewsgroups), "comp.lang.c");
  EXPECT_EQ(FieldOf(*BuildFollowUp(Group(), kMine), kFieldNewsgroups), "comp.answers");  // Followup-To still wins
  SetIntParam(Setting::MessageCurrentGroupOnly, 0);

  SetOwnPostingProps([](DefGroupProps& props) {
    // The group's own posting values have to be switched on, as well as CopyToAuthor being set,
    // for the group to differ from the defaults.
    props.UseDefaultPosting = DefGroupProps::kOwnValues;
    props.CopyToAuthor = 1;
  });
  std::optional<PreparedAnswer> copied = BuildFollowUp(Group(), kPost);
  // The answer is still a post; the To field only adds the copy for the author.
  EXPECT_FALSE(copied->mail);
  EXPECT_EQ(FieldOf(*copied, kFieldTo), "joe.reply@example.org");
}

TEST_F(AnswerBuilderTest, AFollowUpThatThePosterWantsByMailBecomesMailAfterTheNotice) {
  ASSERT_EQ(GetIntParam(Setting::ConfirmFollowupPoster), 1);
  // Closed with OK and the box clear: the notice stays on.
  std::string caption;
  bool hasIcon = false;
  // The script is registered first because BuildFollowUp shows the notice itself and returns only
  // after it is closed.
  OnNextDialog([&](HWND dialog) {
    char text[64] = {};
    GetWindowText(dialog, text, sizeof text);
    caption = text;
    hasIcon = SendDlgItemMessage(dialog, 101, STM_GETICON, 0, 0) != 0;
    PressButton(dialog, IDOK);
  });
  std::optional<PreparedAnswer> answer = BuildFollowUp(Group(), kPoll);
  EXPECT_EQ(caption, "Kolvi");
  EXPECT_TRUE(hasIcon);
  EXPECT_EQ(GetIntParam(Setting::ConfirmFollowupPoster), 1);
  ASSERT_TRUE(answer);
  // The answer has turned into mail: To is filled from the author, and the attribution is the one
  // for replies, with "you wrote" in place of the name.
  EXPECT_TRUE(answer->mail);
  EXPECT_EQ(FieldOf(*answer, kFieldTo), "Pat <pat@example.org>");
  EXPECT_EQ(FieldOf(*answer, kFieldNewsgroups), "comp.lang.c");
  EXPECT_EQ(FieldOf(*answer, kFieldXCCAuthorTo), "(none)");
  EXPECT_EQ(TextOf(*answer), std::string("On ") + kDate0 + ", in comp.lang.c you wrote:\r\n\r\n>vote here\r\n\r\n");

  // Closed with Esc and the box checked: switched off.
  OnNextDialog([&](HWND dialog) {
    CheckDlgButton(dialog, 102, BST_CHECKED);
    PressButton(dialog, IDCANCEL);
  });
  // Esc closes only the notice; the answer is still built, and as mail.
  EXPECT_TRUE(BuildFollowUp(Group(), kPoll)->mail);
  EXPECT_EQ(GetIntParam(Setting::ConfirmFollowupPoster), 0);

  // No notice this time (one would be closed by the script and counted).
  bool shown = false;
  OnNextDialog([&](HWND dialog) {
    shown = true;
    PressButton(dialog, IDOK);
  });
  EXPECT_TRUE(BuildFollowUp(Group(), kPoll)->mail);
  EXPECT_FALSE(shown);
  OnNextDialog({});  // the unused script must not reach a later test's dialog
  SetIntParam(Setting::ConfirmFollowupPoster, 1);
}

TEST_F(AnswerBuilderTest, PositionsThatAllowNoAnswerGiveNothing) {
  const long count = static_cast<long>(Group().GetCount());
  EXPECT_FALSE(BuildFollowUp(Group(), kMail));  // no follow-up to an e-mail message
  // The rows run from 0 to count - 1, here 0 to 6, so -1 and 7 are the nearest positions outside.
  for (long position : {-1L, count}) {
    EXPECT_FALSE(BuildFollowUp(Group(), position));
    EXPECT_FALSE(BuildReplyOrForward(Group(), position, true));
    EXPECT_FALSE(BuildReplyOrForward(Group(), position, false));
    EXPECT_FALSE(BuildCancel(Group(), position));
  }
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(AnswerBuilderTest, RepliesAndForwardsTakeTheirAttributionsByKindOfSource) {
  // The cases cross replies and forwards with posts and mail, because each of the four pairs has
  // its own attribution. Replies say "you wrote" and forwards name the author; posts also name the
  // group and mail does not. The last case is the article without a body.
  struct Case {
    long position;
    bool reply;
    const char* to;
    const char* subject;
    std::string text;
  } cases[] = {
      {kPost, true, "joe.reply@example.org", "Re: Hello",
       std::string("On ") + kDate0 + ", in comp.lang.c you wrote:\r\n\r\n>line one\r\n>\r\n>line three\r\n\r\n"},
      {kMail, true, "Ann <ann@example.org>", "Re: Mail", std::string("On ") + kDate1 + ", you wrote:\r\n\r\n>mail body\r\n\r\n"},
      {kPost, false, "", "Re: Hello",
       std::string("On ") + kDate0 +
           ", in comp.lang.c Joe <joe@example.org> wrote:\r\n\r\n>line one\r\n>\r\n>line three\r\n\r\n"},
      {kMail, false, "", "Re: Mail", std::string("On ") + kDate1 + ", Ann <ann@example.org> wrote:\r\n\r\n>mail body\r\n\r\n"},
      {kBare, true, "Bob <bob@example.org>", "Re: Bare", "\r\n"},
  };
  for (const Case& c : cases) {
    std::optional<PreparedAnswer> answer = BuildReplyOrForward(Group(), c.position, c.reply);
    ASSERT_TRUE(answer) << c.position;
    EXPECT_TRUE(answer->mail);
    // A forward has no recipient yet, so its To is present but empty.
    EXPECT_EQ(FieldOf(*answer, kFieldTo), c.to) << c.position << c.reply;
    // Mail answers name the group they were started from: kPost lists two groups in its header,
    // yet only this one appears.
    EXPECT_EQ(FieldOf(*answer, kFieldNewsgroups), "comp.lang.c");
    EXPECT_EQ(FieldOf(*answer, kFieldSubject), c.subject);
    EXPECT_EQ(TextOf(*answer), c.text) << c.position << c.reply;
  }
  // The folder's articles are numbered from 0 again, so this id belongs to the saved message and
  // not to kPost.
  std::optional<PreparedAnswer> saved = BuildReplyOrForward(Folder(), 0, true);
  EXPECT_EQ(FieldOf(*saved, kFieldNewsgroups), "(none)");
  EXPECT_EQ(FieldOf(*saved, kFieldReferences), "<0@test>");
}

TEST_F(AnswerBuilderTest, TheIncludeAndQuoteSettingsShapeTheIncludedText) {
  // Switching this off drops the attribution together with the quoted text, for follow-ups and
  // replies alike.
  SetIntParam(Setting::MessageIncludeOriginalText, 0);
  EXPECT_EQ(TextOf(*BuildFollowUp(Group(), kPost)), "\r\n");
  EXPECT_EQ(TextOf(*BuildReplyOrForward(Group(), kMail, true)), "\r\n");
  // A forward always includes its source; without QuoteForwardedText its lines go unprefixed.
  SetIntParam(Setting::MessageQuoteForwardedText, 0);
  SetStringParam(Setting::MessageForwardMailString, "");
  EXPECT_EQ(TextOf(*BuildReplyOrForward(Group(), kMail, false)), "mail body\r\n\r\n");
  SetIntParam(Setting::MessageIncludeOriginalText, 1);
  SetStringParam(Setting::MessageQuotePrefix, "| ");
  // The placeholders are filled from the source: %f% becomes "Ann", the name without the address,
  // and %subject% becomes "Mail" without the "Re: " that the answer's subject gets.
  SetStringParam(Setting::MessageMailReplyMailString, "%f% (%subject%):");
  EXPECT_EQ(TextOf(*BuildReplyOrForward(Group(), kMail, true)), "Ann (Mail):\r\n| mail body\r\n\r\n");
  // The new prefix does not reach the forward, because quoting of forwarded text is still off.
  EXPECT_EQ(TextOf(*BuildReplyOrForward(Group(), kMail, false)), "mail body\r\n\r\n");
}

TEST_F(AnswerBuilderTest, AnIncludedTextTooLongForTheBodyIsCutAndTheUserTold) {
  // The box appears during the build, so its answer has to be queued beforehand.
  QueueMessageBoxAnswer(IDOK);
  std::optional<PreparedAnswer> answer = BuildReplyOrForward(Group(), kLong, true);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  const std::string text = TextOf(*answer);
  // The two extra bytes are the line end that closes the text after the cut.
  EXPECT_LE(text.size(), TextBuf::kMaxLength + 2);
  // A quoted line here takes 73 bytes, so a margin of 100 allows for the loss of about one line
  // but no more.
  EXPECT_GT(text.size(), TextBuf::kMaxLength - 100);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  // The article has no Date header, so the attribution starts at "In" without "On" and a date. Its
  // 25 characters, two line ends, the quote sign and ten letters make up the 40.
  EXPECT_EQ(text.substr(0, 40), "In comp.lang.c you wrote:\r\n\r\n>aaaaaaaaaa");

  QueueMessageBoxAnswer(IDOK);
  const std::string utf8 = TextOf(*BuildReplyOrForward(Group(), kLongUtf8, true));
  EXPECT_GT(utf8.size(), TextBuf::kMaxLength - 100);
  // Characters here take two bytes, so the cut must step back to a character's start when the
  // limit falls between them.
  EXPECT_TRUE(IsValidUtf8(utf8)) << "no character cut in two";
}

TEST_F(AnswerBuilderTest, ANewPostGoesToTheGroupsDefaultNewsgroupsOrTheGroup) {
  PreparedAnswer post = BuildNewPost(Group());
  EXPECT_FALSE(post.mail);
  EXPECT_EQ(FieldOf(post, kFieldNewsgroups), "comp.lang.c");
  EXPECT_EQ(TextOf(post), "\r\n");
  // A folder is not a newsgroup, so a new post started there gets no Newsgroups field.
  EXPECT_EQ(FieldOf(BuildNewPost(Folder()), kFieldNewsgroups), "(none)");
  SetOwnPostingProps([](DefGroupProps& props) {
    props.SetString(DefGroupProps::kNewsgroups, "comp.lang.c,comp.lang.c.moderated");
    // Storing the text is only half of it: this field also has its own switch that makes the
    // group's value count instead of the default.
    props.UseDefaultField[DefGroupProps::kNewsgroups] = DefGroupProps::kOwnValues;
  });
  EXPECT_EQ(FieldOf(BuildNewPost(Group()), kFieldNewsgroups), "comp.lang.c,comp.lang.c.moderated");
}

TEST_F(AnswerBuilderTest, OnlyTheUsersOwnPostCanBeCancelled) {
  QueueMessageBoxAnswer(IDOK);
  EXPECT_FALSE(BuildCancel(Group(), kPost));
  // Stops the test here if no box was shown, since the next lines read the first entry.
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "You may not cancel a usenet message that you did not post.");
  // The mask leaves only the icon bits of the style, so the buttons do not matter.
  EXPECT_EQ(ShownMessageBoxes()[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));

  std::optional<PreparedAnswer> cancel = BuildCancel(Group(), kMine);  // same address, other case and phrase
  ASSERT_TRUE(cancel);
  EXPECT_FALSE(cancel->mail);
  // The cancel goes to the group the article was posted in, and not to the comp.answers of its
  // Followup-To.
  EXPECT_EQ(FieldOf(*cancel, kFieldNewsgroups), "comp.lang.c");
  // The id names the article to be cancelled, which is row 4 of the group.
  EXPECT_EQ(FieldOf(*cancel, kFieldControl), "cancel <4@test>");
  EXPECT_EQ(FieldOf(*cancel, kFieldSubject), "Cancel \"Mine\"");
  EXPECT_EQ(TextOf(*cancel), "\r\n");
  // Still the one box from the refused attempt above: an allowed cancel asks nothing.
  EXPECT_EQ(ShownMessageBoxes().size(), 1u);

  // Sent later from its compose window, it is queued and goes out as a control message.
  cancel->fields->Set(kFieldFrom, "Me Myself <me@example.org>");
  MsgView message(manager, 0, 0);
  // The index that GetIndex gives for reading the out-box record below is that of the message
  // stored here, so this call comes first.
  ASSERT_EQ(message.StoreMessage(false, false, kOutBoxSendLater, *cancel->fields, *cancel->text), 1);
  OutBoxRec record;
  ASSERT_TRUE(Box().ReadRecord(message.GetIndex(), record));
  EXPECT_EQ(record.GetState(), kOutBoxQueued);
  std::ostringstream out;
  std::int32_t part = 0;
  std::string subject;
  // The prepared answer is not passed in again, so the header lines found in the output come from
  // the message as it was stored.
  message.BuildTransmitMessage(out, nullptr, part, subject);
  EXPECT_NE(out.str().find("Control: cancel <4@test>\r\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Newsgroups: comp.lang.c\r\n"), std::string::npos);
}

}  // namespace
