// Storing a compose window's message into the outbox: the states, the resend questions, the
// window closing after a store and staying after a cancelled question.
#include <gtest/gtest.h>

#include "compose/compose_layout.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/message_box_test_hook.h"
#include "store/out_box_rec.h"
#include "tests/compose/compose_fixture.h"
#include "tests/support/message_pump.h"

namespace {

using namespace ComposeCtl;

TEST(MsgWinStore, SendLaterQueuesANewMessageAndClosesTheWindow) {
  ComposeFixture f;
  MsgWin* window = f.Open(true, MailFields("ann@example.org", "Lunch"), "\r\nSee you.\r\n");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Text(window, kMailTo), "ann@example.org");
  EXPECT_STREQ(window->GetCaption(), "Lunch");
  Click(window, kSendLater);
  // The window is gone after this, so the checks that follow read the stored record and the
  // fixture's links, not the window.
  ASSERT_TRUE(f.WaitClosed(window));
  ASSERT_EQ(f.box.Box().GetCount(), 1);
  EXPECT_EQ(f.Record(0).GetState(), kOutBoxQueued);
  std::string body;
  MsgFields stored = f.Stored(0, &body);
  std::string to;
  EXPECT_TRUE(stored.Get(kFieldTo, to));
  EXPECT_EQ(to, "ann@example.org");
  EXPECT_TRUE(stored.Has(kFieldDate));
  EXPECT_EQ(body, "\r\nSee you.\r\n");
  EXPECT_TRUE(f.links.calls.empty()) << "Send Later queues no task";
}

struct ButtonCase {
  const char* name;
  int button;
  bool mail;
  int state;
  // Compared as a whole list, so a missing, extra or reordered call fails the row. An empty list
  // demands that nothing was queued.
  std::vector<std::string> calls;
};

TEST(MsgWinStore, EachButtonStoresItsStateAndSendNowQueuesTheTasks) {
  const ButtonCase cases[] = {
      {"save mail", kSave, true, kOutBoxHeld, {}},
      {"send later news", kSendLater, false, kOutBoxQueued, {}},
      {"send now mail", kSendNow, true, kOutBoxQueued, {"check mail", "mail 0"}},
      {"send now news", kSendNow, false, kOutBoxQueued, {"check news", "post 0"}},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each row keeps record 0 and the list of link calls free of what the
    // previous row did.
    ComposeFixture f;
    MsgWin* window = f.Open(c.mail, c.mail ? MailFields() : NewsFields());
    Click(window, c.button);
    ASSERT_TRUE(f.WaitClosed(window));
    ASSERT_EQ(f.box.Box().GetCount(), 1);
    EXPECT_EQ(f.Record(0).GetState(), c.state);
    EXPECT_EQ(f.Record(0).Has(kOutBoxMailOnly), c.mail);
    EXPECT_EQ(f.links.calls, c.calls);
  }
}

struct ServerCase {
  const char* name;
  bool mail;
  // An empty string means no copy. The loop reads the first character to decide, so this may not
  // be null.
  const char* emailCopy;
  bool newsServerSet;
  bool mailServerSet;
  bool sent;
};

// Send Now is refused when a server is missing for a part the message has. A post with the copy
// field filled has a mail part as well, so with the news server set and the mail server not, it
// stays open, while the same post without a copy is sent.
TEST(MsgWinStore, SendNowNeedsOnlyTheServersOfTheMessagesParts) {
  const ServerCase cases[] = {
      {"news-only post, no mail server", false, "", true, false, true},
      {"post with an e-mail copy, no mail server", false, "bob@example.org", true, false, false},
      {"post, no news server", false, "", false, true, false},
      {"mail, no mail server", true, "", true, false, false},
      {"mail, no news server", true, "", false, true, true},
  };
  for (const ServerCase& c : cases) {
    SCOPED_TRACE(c.name);
    ComposeFixture f;
    f.links.newsServerSet = c.newsServerSet;
    f.links.mailServerSet = c.mailServerSet;
    MsgWin* window = f.Open(c.mail, c.mail ? MailFields() : NewsFields());
    if (*c.emailCopy) Type(window, kEmailTo, c.emailCopy);
    Click(window, kSendNow);
    if (c.sent) {
      ASSERT_TRUE(f.WaitClosed(window));
      EXPECT_EQ(f.box.Box().GetCount(), 1);
      // The window has closed in this case, so the steps below, which click in it again, must be
      // skipped.
      continue;
    }
    EXPECT_TRUE(f.StaysOpen(window));
    EXPECT_EQ(f.box.Box().GetCount(), 0);
    // Clicks in the very window that refused Send Now, which also shows that the refusal left the
    // message intact and storable.
    Click(window, kSendLater);
    EXPECT_TRUE(f.WaitClosed(window)) << "Send Later needs no server";
  }
}

TEST(MsgWinStore, ANewsPostWithAnEmailCopyNotesItsMailPart) {
  ComposeFixture f;
  MsgWin* window = f.Open(false, NewsFields());
  // The address is typed rather than passed in the fields, so the mail part must be noticed from
  // the window's contents at store time.
  Type(window, kEmailTo, "bob@example.org");
  Click(window, kSendLater);
  ASSERT_TRUE(f.WaitClosed(window));
  EXPECT_TRUE(f.Record(0).Has(kOutBoxAlsoMail));
}

// Two records are needed to tell replacing from appending: a count of 2 rules out an added record,
// and the new subject at index 0 rules out one moved behind "Second".
TEST(MsgWinStore, ReopeningAStoredMessageReplacesItsRecordAndKeepsItsPlace) {
  ComposeFixture f;
  f.box.Store(true, false, kOutBoxHold, MailFields("a@example.org", "First"), "\r\none\r\n");
  f.box.Store(true, false, kOutBoxHold, MailFields("b@example.org", "Second"), "\r\ntwo\r\n");
  f.box.Box().OpenMessage(0);
  PumpMessagesFor(10);
  ASSERT_EQ(f.client->GetMDIChildren().size(), 1u);
  // OpenMessage is not asked for the window here, so it is taken from the client's children. The
  // cast gives null for a child of another type, which the next line catches.
  auto* window = dynamic_cast<MsgWin*>(f.client->GetMDIChildren()[0]);
  ASSERT_NE(window, nullptr);
  // The open mark is looked up by the record's head. It must be set while the window is up and
  // cleared once it closes, as the last check shows.
  EXPECT_TRUE(IsMsgWinOpen(f.Record(0).head));
  EXPECT_EQ(Text(window, kSubject), "First");
  Type(window, kSubject, "First, again");
  Click(window, kSendLater);
  ASSERT_TRUE(f.WaitClosed(window));
  EXPECT_EQ(f.box.Box().GetCount(), 2);
  std::string subject;
  f.Stored(0).Get(kFieldSubject, subject);
  EXPECT_EQ(subject, "First, again");
  EXPECT_EQ(f.Record(0).GetState(), kOutBoxQueued);
  EXPECT_FALSE(IsMsgWinOpen(f.Record(0).head));
}

TEST(MsgWinStore, OpeningAnOpenStoredMessageActivatesItsWindow) {
  ComposeFixture f;
  f.box.Store(true, false, kOutBoxHold, MailFields(), "\r\n");
  f.box.Box().OpenMessage(0);
  PumpMessagesFor(10);
  ASSERT_EQ(f.client->GetMDIChildren().size(), 1u);
  // Taken while it is the sole child, before the two new windows join the list.
  TMDIChild* stored = f.client->GetMDIChildren()[0];
  MsgWin* fresh = f.Open(true, MailFields());
  // The new windows take the activation away from the stored message's window. Without them the
  // final check would hold even if OpenMessage activated nothing.
  MsgWin* another = f.Open(true, MailFields());
  EXPECT_NE(fresh, another) << "new messages get a window each";
  EXPECT_EQ(f.client->GetActiveMDIChild(), another);
  f.box.Box().OpenMessage(0);
  PumpMessagesFor(10);
  // Still three: the stored one and the two new ones, so the second OpenMessage made no duplicate.
  EXPECT_EQ(f.client->GetMDIChildren().size(), 3u);
  EXPECT_EQ(f.client->GetActiveMDIChild(), stored);
}

// A message sent in whole or in part asks before it is stored again.
struct ResendCase {
  const char* name;
  bool mail;
  // Adds a To address to the news fields and tells the box that the post has a mail part too.
  bool emailCopy;
  std::vector<bool> sentParts;  // MarkSent calls: true for the mail part, false for the post
  // The resource id of the expected question. The text shown is compared with that string, so the
  // right question must appear, not just some question.
  UINT question;
  int answer;
  bool stored;
  // The state of record 0 afterwards. After Cancel it is whatever MarkSent left: kOutBoxSent for a
  // mail whose one part went out, but still kOutBoxQueued for a post with a copy of which the mail
  // part alone was sent.
  int state;
};

TEST(MsgWinStore, ResendQuestionsFollowWhatWasSent) {
  const ResendCase cases[] = {
      {"mail sent, OK", true, false, {true}, 4729, IDOK, true, kOutBoxQueued},
      {"mail sent, Cancel", true, false, {true}, 4729, IDCANCEL, false, kOutBoxSent},
      {"post sent, OK", false, false, {false}, 4730, IDOK, true, kOutBoxQueued},
      {"post sent, mail not", false, true, {false}, 4731, IDYES, true, kOutBoxQueued},
      {"mail sent, post not, Cancel", false, true, {true}, 4732, IDCANCEL, false, kOutBoxQueued},
  };
  for (const ResendCase& c : cases) {
    SCOPED_TRACE(c.name);
    ComposeFixture f;
    MsgFields fields = c.mail ? MailFields() : NewsFields();
    if (c.emailCopy) fields.Set(kFieldTo, "bob@example.org");
    f.box.Store(c.mail, c.emailCopy, kOutBoxSendLater, fields, "\r\n");
    // Parts are marked before the message is opened, so the window meets a record that already
    // says what was sent.
    for (bool mailPart : c.sentParts) f.box.Box().MarkSent(0, OutBox::kSent, mailPart);
    f.box.Box().OpenMessage(0);
    PumpMessagesFor(10);
    ASSERT_EQ(f.client->GetMDIChildren().size(), 1u);
    auto* window = dynamic_cast<MsgWin*>(f.client->GetMDIChildren()[0]);
    // Forgets earlier boxes, so that the count of one below belongs to this click. The answer must
    // be queued after this and before the click that raises the box.
    ResetMessageBoxes();
    QueueMessageBoxAnswer(c.answer);
    Click(window, kSendLater);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text, ResourceString(c.question));
    EXPECT_TRUE(c.stored ? f.WaitClosed(window) : f.StaysOpen(window));
    EXPECT_EQ(f.Record(0).GetState(), c.state);
  }
}

// Save gives a new message kOutBoxHeld, as the button table shows, but a message already sent must
// keep kOutBoxSent, or it would no longer count as sent after an edit.
TEST(MsgWinStore, SavingASentMessageKeepsItSent) {
  ComposeFixture f;
  f.box.Store(true, false, kOutBoxSendLater, MailFields(), "\r\n");
  f.box.Box().MarkSent(0, OutBox::kSent, true);
  f.box.Box().OpenMessage(0);
  PumpMessagesFor(10);
  auto* window = dynamic_cast<MsgWin*>(f.client->GetMDIChildren()[0]);
  QueueMessageBoxAnswer(IDOK);
  Click(window, kSave);
  ASSERT_TRUE(f.WaitClosed(window));
  EXPECT_EQ(f.Record(0).GetState(), kOutBoxSent);
}

}  // namespace

namespace {

TEST(MsgWinStore, AFieldLongerThanTheTypingLimitIsStoredWhole) {
  ComposeFixture f;
  std::string to;
  // Ten addresses of 19 characters, seventy of 20 and 79 separators of 2 make 1748 characters. The
  // std::string in the middle is what turns the + into concatenation.
  for (int i = 0; i < 80; ++i) to += (i ? ", " : "") + std::string("reader") + std::to_string(i) + "@example.org";
  // Guards the sample itself: with a shorter list the test would pass without trying a long field.
  ASSERT_GT(to.size(), 1022u);
  MsgFields fields = MailFields(to, "Many");
  fields.Set(kFieldBcc, to);  // the first row, shown in the value edit
  MsgWin* window = f.Open(true, fields);
  Click(window, kSendLater);
  ASSERT_TRUE(f.WaitClosed(window));
  // The two fields are shown in different controls, To in its own edit and Bcc in the shared value
  // edit, so both ways through the window are checked for cutting.
  for (int id : {kFieldTo, kFieldBcc}) {
    std::string stored;
    f.Stored(0).Get(id, stored);
    EXPECT_EQ(stored, to) << GetFieldName(id);
  }
}

}  // namespace
