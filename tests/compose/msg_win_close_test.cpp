// Closing a compose window: the discard question when something changed, and the text that is
// never lost when the outbox no longer holds the message's record.
#include <gtest/gtest.h>

#include "compose/compose_layout.h"
#include "foundation/set_n.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/message_box_test_hook.h"
#include "store/out_box_rec.h"
#include "tests/compose/compose_fixture.h"
#include "tests/support/message_pump.h"
#include "toolkit/progress_dlg.h"

namespace {

using namespace ComposeCtl;

// Opens the record through the outbox, as a user would, and takes the child that is active
// afterwards. The result is null if that child is no compose window, so callers assert on it
// first.
MsgWin* OpenStored(ComposeFixture& f, LONG index) {
  f.box.Box().OpenMessage(index);
  PumpMessagesFor(10);
  return dynamic_cast<MsgWin*>(f.client->GetActiveMDIChild());
}

TEST(MsgWinClose, AnUnchangedMessageClosesWithoutAQuestion) {
  ComposeFixture f;
  MsgWin* window = f.Open(true, MailFields());
  Click(window, kCancel);
  EXPECT_TRUE(f.WaitClosed(window));
  EXPECT_TRUE(ShownMessageBoxes().empty());
  // Closing unchanged leaves nothing behind: the outbox gets no record from a message that was
  // merely opened.
  EXPECT_EQ(f.box.Box().GetCount(), 0);
}

TEST(MsgWinClose, AChangedMessageAsksBeforeItIsDiscarded) {
  ComposeFixture f;
  MsgWin* window = f.Open(true, MailFields("ann@example.org", "Tea"));
  Type(window, kSubject, "Tea at five");
  QueueMessageBoxAnswer(IDNO);
  Click(window, kCancel);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  // The question quotes the subject as it stands in the form now, not the "Tea" the window was
  // opened with.
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Discard new message \"Tea at five\"?");
  EXPECT_TRUE(f.StaysOpen(window));

  // The frame's own close asks the same question.
  QueueMessageBoxAnswer(IDNO);
  EXPECT_FALSE(window->CanClose());
  QueueMessageBoxAnswer(IDYES);
  Click(window, kCancel);
  EXPECT_TRUE(f.WaitClosed(window));
  EXPECT_EQ(f.box.Box().GetCount(), 0);
}

TEST(MsgWinClose, ChangesToAStoredMessageAskTheirOwnQuestionUnlessConfirmIsOff) {
  ComposeFixture f;
  f.box.Store(true, false, kOutBoxHold, MailFields("ann@example.org", "Tea"), "\r\n");
  MsgWin* window = OpenStored(f, 0);
  ASSERT_NE(window, nullptr);
  Type(window, kAttachment, "/tmp/picture.gif");
  QueueMessageBoxAnswer(IDNO);
  Click(window, kCancel);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Discard your changes to \"Tea\"?");
  SetIntParam(Setting::ConfirmDeleteOpenMessage, 0);
  // No answer is queued for this click. With the setting at 0 no question comes, and the count of
  // boxes stays at the one from before.
  Click(window, kCancel);
  EXPECT_TRUE(f.WaitClosed(window));
  EXPECT_EQ(ShownMessageBoxes().size(), 1u);
}

TEST(MsgWinClose, ARecordGoneFromTheOutboxIsStoredAsANewMessage) {
  ComposeFixture f;
  f.box.Store(true, false, kOutBoxHold, MailFields("ann@example.org", "Kept"), "\r\nkept\r\n");
  MsgWin* window = OpenStored(f, 0);
  ASSERT_NE(window, nullptr);
  // The head identifies the record to the window. It has to be read now, since record 0 is gone
  // after the deletion.
  const DWORD head = f.Record(0).head;
  Type(window, kSubject, "Rewritten");
  // Deleted behind the window's back: the outbox did not know it was open.
  f.links.hideOpenWindows = true;
  f.box.Box().DeleteMessages(SetN(0u, 1));
  f.links.hideOpenWindows = false;
  ASSERT_EQ(f.box.Box().GetCount(), 0);
  EXPECT_EQ(FindMsgWin(head), nullptr) << "the freed place may go to another message";
  Click(window, kSendLater);
  ASSERT_TRUE(f.WaitClosed(window));
  // One record again, made from what the window held: the new subject from the form and the old
  // body, which the outbox no longer had.
  ASSERT_EQ(f.box.Box().GetCount(), 1);
  std::string subject, body;
  f.Stored(0, &body).Get(kFieldSubject, subject);
  EXPECT_EQ(subject, "Rewritten");
  EXPECT_EQ(body, "\r\nkept\r\n");
  EXPECT_EQ(f.Record(0).GetState(), kOutBoxQueued);
}

TEST(MsgWinClose, AfterACompactionTheWindowStillReplacesItsOwnRecord) {
  ComposeFixture f;
  // A long first message, so that removing it leaves a large gap and compacting gives the records
  // after it a new place in the file.
  f.box.Store(true, false, kOutBoxHold, MailFields("a@example.org", "First"), std::string(3000, 'a') + "\r\n");
  f.box.Store(true, false, kOutBoxHold, MailFields("b@example.org", "Second"), "\r\nsecond\r\n");
  f.box.Store(true, false, kOutBoxHold, MailFields("c@example.org", "Third"), "\r\nthird\r\n");
  MsgWin* window = OpenStored(f, 2);
  ASSERT_NE(window, nullptr);
  // Deleting the first record moves Third from index 2 to index 1, before compaction moves its
  // data. The window has to keep up with both.
  f.box.Box().DeleteMessages(SetN(0u, 1));
  {
    ProgressDlg progress(nullptr, 20624, true);
    f.box.Box().Compact(progress);
  }
  ASSERT_EQ(f.box.Box().GetCount(), 2);
  // The head is read again from the record after compaction, so this asks whether the window is
  // known under the record's present place.
  EXPECT_TRUE(IsMsgWinOpen(f.Record(1).head)) << "the window follows its record";
  Type(window, kSubject, "Third, edited");
  Click(window, kSave);
  ASSERT_TRUE(f.WaitClosed(window));
  // Still two records: the edited message replaced its own and was not added as a third. The
  // checks below show that Second, its neighbour, was left alone.
  ASSERT_EQ(f.box.Box().GetCount(), 2);
  std::string subject, body;
  f.Stored(0, &body).Get(kFieldSubject, subject);
  EXPECT_EQ(subject, "Second");
  EXPECT_EQ(body, "\r\nsecond\r\n");
  f.Stored(1, &body).Get(kFieldSubject, subject);
  EXPECT_EQ(subject, "Third, edited");
  EXPECT_EQ(body, "\r\nthird\r\n");
}

}  // namespace
