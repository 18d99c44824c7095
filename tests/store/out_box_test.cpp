/*
 * Stores messages through the fixture, reports how their send tasks ended with MarkSent, and
 * checks the record flags, the message list and the files that result. What the outbox asks of the
 * mail and news side is read back as strings from links.calls, which a test clears before the step
 * it wants to look at. Message boxes take their answers from a queue, so an answer has to be
 * queued before the call that asks. Tests that inspect or alter whole files call Close first and
 * Reopen afterwards.
 */
#include "store/out_box.h"

#include <gtest/gtest.h>

#include "foundation/big_array.h"
#include "foundation/settings.h"
#include "foundation/setting_ids.h"
#include "foundation/text_buf.h"
#include "platform/win/message_box_test_hook.h"
#include "store/docmgr/view.h"
#include "store/out_box_view.h"
#include "tests/support/cancelling_progress_dlg.h"
#include "tests/support/out_box_fixture.h"
#include "tests/support/temp_dir.h"
#include "toolkit/progress_dlg.h"

namespace {

// Records the re-indexing maps the outbox sends.
class MapRecorder : public View {
 public:
  explicit MapRecorder(DocMgr& manager) : View(manager, DocId::MakeOutBox()) {}
  // The map's address arrives in the LPARAM. Its entries are copied out so that tests can compare
  // them after the call, and the base class still gets the notification.
  void Notify(WORD code, WORD detail, LPARAM value) override {
    if (code == kNotifyReindexed) {
      const auto* map = reinterpret_cast<const BigArray<long>*>(value);
      std::vector<long> entries;
      for (std::uint32_t i = 0; i < map->Count(); ++i) entries.push_back((*map)[i]);
      maps.push_back(entries);
    }
    View::Notify(code, detail, value);
  }
  // One inner vector per notification: the position is the old index, the value the new one, and
  // -1 marks a deleted message.
  std::vector<std::vector<long>> maps;
};

class OutBoxTest : public testing::Test, public OutBoxFixture {
 protected:
  // EXPECT_TRUE, since gtest's ASSERT macros only work in functions returning void; a failed read
  // is reported but does not end the test.
  OutBoxRec Record(LONG i) {
    OutBoxRec record;
    EXPECT_TRUE(Box().ReadRecord(i, record));
    return record;
  }
  // Reads message i back and stores it over itself. Head and index tell StoreMessage which record
  // to replace, and the mail-only flag is taken from that record. In these tests the result is 1
  // once stored and 0 after Cancel.
  int Restore(LONG i, bool hasMailPart, int command) {
    OutBoxRec record = Record(i);
    MsgFields fields;
    TextBuf text;
    EXPECT_TRUE(Box().ReadMessage(i, fields, text));
    return Box().StoreMessage(record.Has(kOutBoxMailOnly), hasMailPart, command, record.head, i, fields, text);
  }
};

TEST_F(OutBoxTest, SendNowQueuesAndTheOutcomesMoveTheState) {
  const LONG mail = Store(true, false, kOutBoxSendNow, MailFields(), "Body\r\n");
  OutBoxRec record = Record(mail);
  EXPECT_EQ(record.flags, kOutBoxQueued | kOutBoxCurrentFormat | kOutBoxMailOnly);
  EXPECT_EQ(links.calls, (std::vector<std::string>{"mail 0"}));
  // The stored record says queued while the list item says in use: a running task is tracked apart
  // from the flags on file.
  EXPECT_EQ(Box().ReadItem(mail).state, kOutBoxInUse);
  EXPECT_EQ(Box().ReadItem(mail).recipients, "Ann <ann@example.org>");

  // An article that also goes by mail: the mail task first.
  links.calls.clear();
  const LONG article = Store(false, true, kOutBoxSendNow, NewsFields(), "Text\r\n");
  EXPECT_TRUE(Record(article).Has(kOutBoxAlsoMail));
  EXPECT_EQ(links.calls, (std::vector<std::string>{"mail 1", "post 1"}));

  // Posted, but the mail failed: queued again with the failed mark; the next round queues only mail.
  Box().MarkSent(article, OutBox::kSent, false);
  // The last argument picks the part: false is the posting, true the mail.
  Box().MarkSent(article, OutBox::kFailed, true);
  record = Record(article);
  EXPECT_TRUE(record.Has(kOutBoxPosted));
  EXPECT_TRUE(record.Has(kOutBoxFailed));
  EXPECT_EQ(record.GetState(), kOutBoxQueued);
  EXPECT_EQ(Box().ReadItem(article).failed, 1);
  links.calls.clear();
  // Message 0 is still in use and the article is already posted, so just its mail is started and
  // the news server is not even checked. The result 2 equals the number of records, not of tasks
  // started.
  EXPECT_EQ(Box().SendQueuedMessages(), 2);
  EXPECT_EQ(links.calls, (std::vector<std::string>{"check mail", "mail 1"}));
  Box().MarkSent(article, OutBox::kSent, true);
  record = Record(article);
  EXPECT_EQ(record.GetState(), kOutBoxSent);
  EXPECT_FALSE(record.Has(kOutBoxFailed));

  // A task that ended without trying releases the message unchanged.
  const OutBoxRec before = Record(mail);
  Box().MarkSent(mail, OutBox::kNotAttempted, true);
  EXPECT_FALSE(Box().IsInUse(mail));
  EXPECT_EQ(Record(mail).flags, before.flags);
}

TEST_F(OutBoxTest, SendQueuedMessagesChecksServersFirstAndSkipsOpenMessages) {
  Store(true, false, kOutBoxSendLater, MailFields(), "a\r\n");
  Store(false, false, kOutBoxSendLater, NewsFields(), "b\r\n");
  Store(false, false, kOutBoxHold, NewsFields(), "c\r\n");
  links.newsServerSet = false;
  // The checks come before the first task, so one missing server stops the round for the mail
  // message too.
  EXPECT_EQ(Box().SendQueuedMessages(), 0);
  EXPECT_EQ(links.calls, (std::vector<std::string>{"check mail", "check news"}));

  links.newsServerSet = true;
  links.calls.clear();
  // Open messages are known by their head, not their index. Message 0 is now skipped although its
  // server is still checked, and message 2 is held, so one posting remains.
  links.openIds.insert(Record(0).head);
  EXPECT_EQ(Box().SendQueuedMessages(), 3);
  EXPECT_EQ(links.calls, (std::vector<std::string>{"check mail", "check news", "post 1"}));
  EXPECT_EQ(Record(2).GetState(), kOutBoxHeld);
}

TEST_F(OutBoxTest, StoringASentMessageAgainAsksFirst) {
  // Sent mail: OK/Cancel 4729.
  const LONG mail = Store(true, false, kOutBoxSendNow, MailFields(), "a\r\n");
  Box().MarkSent(mail, OutBox::kSent, true);
  QueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(Restore(mail, false, kOutBoxSendLater), 0);
  EXPECT_EQ(Record(mail).GetState(), kOutBoxSent);
  QueueMessageBoxAnswer(IDOK);
  // Sending again has to clear the mailed bit as well as the sent state, or the mail part would
  // still count as done.
  EXPECT_EQ(Restore(mail, false, kOutBoxSendLater), 1);
  EXPECT_EQ(Record(mail).GetState(), kOutBoxQueued);
  EXPECT_FALSE(Record(mail).Has(kOutBoxMailed));

  // Article posted but its mail part not sent: Yes/No/Cancel 4731.
  const LONG article = Store(false, true, kOutBoxSendNow, NewsFields(), "b\r\n");
  Box().MarkSent(article, OutBox::kSent, false);
  Box().MarkSent(article, OutBox::kFailed, true);
  QueueMessageBoxAnswer(IDYES);
  // Yes resends the mail alone, so the posted bit stays. That bit makes the next Restore ask
  // again, and there No clears it so that both parts go out.
  EXPECT_EQ(Restore(article, true, kOutBoxSendLater), 1);
  EXPECT_TRUE(Record(article).Has(kOutBoxPosted));
  QueueMessageBoxAnswer(IDNO);
  EXPECT_EQ(Restore(article, true, kOutBoxSendLater), 1);
  EXPECT_FALSE(Record(article).Has(kOutBoxPosted));

  // Mailed but not posted asks 4732; a held sent message stays sent.
  Box().MarkSent(article, OutBox::kSent, true);
  QueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(Restore(article, true, kOutBoxHold), 0);

  const auto& boxes = ShownMessageBoxes();
  // Boxes 0 and 1 come from the sent mail, 2 and 3 from the posted article, 4 from the mailed one.
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(boxes[0].text, "This email message has already been sent.\r\n\r\nSend it again?");
  // The low four bits of a message box style hold its button set.
  EXPECT_EQ(boxes[0].style & 0xF, static_cast<UINT>(MB_OKCANCEL));
  EXPECT_NE(boxes[2].text.find("Resend just the email message?"), std::string::npos);
  EXPECT_EQ(boxes[2].style & 0xF, static_cast<UINT>(MB_YESNOCANCEL));
  EXPECT_NE(boxes[4].text.find("Resend just the usenet message?"), std::string::npos);
}

TEST_F(OutBoxTest, OlderRecordsAreUpgradedAndSentOnesAskAgain) {
  const LONG i = Store(false, false, kOutBoxHold, NewsFields(), "a\r\n");
  // An older record: no format bit, state sent, stray upper bits.
  OutBoxIndexFile index(HomeFile("outbox.idx"));
  OutBoxRec old = Record(i);
  old.flags = kOutBoxSent | kOutBoxMailOnly | kOutBoxMailed;
  index.Write(i, old);
  index.Close();
  // Without the format bit the mailed bit does not count, so a mail task is still needed. The sent
  // state does count, hence the one question below.
  EXPECT_TRUE(Record(i).NeedsSendMailTask());
  QueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(Restore(i, false, kOutBoxSendLater), 1);
  EXPECT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(Record(i).flags, kOutBoxQueued | kOutBoxCurrentFormat | kOutBoxMailOnly);
}

TEST_F(OutBoxTest, DeletionSkipsMessagesInUseOrOpenAndRenumbers) {
  for (int n = 0; n < 4; ++n) Store(true, false, kOutBoxSendLater, MailFields("a@b.c", "m" + std::to_string(n)), "x\r\n");
  MapRecorder recorder(manager);
  OutBoxRec inUse = Record(1);
  // Puts record 1 in use, while record 2 counts as open through its head. Of the four chosen, that
  // leaves 0 and 3 to delete.
  Box().QueueMessage(1, inUse);
  links.openIds.insert(Record(2).head);
  const DWORD freedHead = Record(0).head;
  SetN chosen;
  for (int n = 0; n < 4; ++n) chosen.Set(static_cast<std::uint32_t>(n));
  Box().DeleteMessages(chosen);
  ASSERT_EQ(Box().GetCount(), 2);
  EXPECT_EQ(Box().ReadItem(0).subject, "m1");
  EXPECT_EQ(Box().ReadItem(1).subject, "m2");
  // The in-use mark follows its message from index 1 to 0 instead of staying with the number.
  EXPECT_TRUE(Box().IsInUse(0));
  EXPECT_FALSE(Box().IsInUse(1));
  ASSERT_EQ(recorder.maps.size(), 1u);
  // Old 0 and 3 are gone, old 1 is now 0 and old 2 is now 1, sent as one map for the whole
  // deletion.
  EXPECT_EQ(recorder.maps[0], (std::vector<long>{-1, 0, 1, -1}));
  // The freed record's block is given out again to the next message.
  const LONG again = Store(true, false, kOutBoxHold, MailFields(), "y\r\n");
  EXPECT_EQ(Record(again).head, freedHead);
  EXPECT_EQ(Box().ReadItem(again).subject, "Hello");
  EXPECT_EQ(Box().ReadItem(7).subject, "");
}

TEST_F(OutBoxTest, SentMessagesAreDeletedWhenNotKept) {
  SetIntParam(Setting::MessageSaveSentMessages, 0);
  Store(true, false, kOutBoxSendNow, MailFields("a@b.c", "first"), "a\r\n");
  Store(true, false, kOutBoxSendLater, MailFields("a@b.c", "second"), "b\r\n");
  {
    MapRecorder recorder(manager);
    // With sent messages not kept, reporting success deletes the record at once, so indexes held
    // across MarkSent may be out of date.
    Box().MarkSent(0, OutBox::kSent, true);
    ASSERT_EQ(Box().GetCount(), 1);
    EXPECT_EQ(Box().ReadItem(0).subject, "second");
    EXPECT_EQ(recorder.maps.size(), 1u);
  }

  // Closing the document with no record left removes both files.
  SetN all;
  all.Set(0);
  Box().DeleteMessages(all);
  Close();
  EXPECT_FALSE(PathExists(HomeFile("outbox.idx")));
  EXPECT_FALSE(PathExists(HomeFile("outbox.dat")));
}

TEST_F(OutBoxTest, StoredMessagesSurviveReopeningAndFindText) {
  Store(true, false, kOutBoxHold, MailFields("Bob <bob@example.org>", "Lunch"), "Soup.\r\n");
  Store(false, false, kOutBoxHold, NewsFields("comp.lang.misc", "Parsers"), "Text\r\n");
  Close();
  Reopen();
  ASSERT_EQ(Box().GetCount(), 2);
  MsgFields fields;
  TextBuf text;
  ASSERT_TRUE(Box().ReadMessage(0, fields, text));
  EXPECT_EQ(std::string(text.GetPtr(0), text.GetLength()), "Soup.\r\n");
  std::string date;
  EXPECT_TRUE(fields.Get(kFieldDate, date));
  LONG found = -1;
  // Matches "comp.lang.misc" in message 1, so case is ignored. The search below starts at 1 and
  // does not wrap round to message 0.
  EXPECT_EQ(Box().FindText("LANG", 0, found), 1);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(Box().FindText("bob@", 1, found), 0);
  Box().OpenMessage(0);
  EXPECT_EQ(links.calls.back(), "open " + std::to_string(Record(0).head) + " 0 mail");
}

// A full disk or a crash that cuts a new record short leaves part of it after the others: that
// message was never stored, and the others are all there without a word.
TEST_F(OutBoxTest, ARecordWhoseAppendWasCutShortIsDroppedAndTheOthersStay) {
  Store(false, false, kOutBoxHold, NewsFields("comp.lang.misc", "First"), "Text\r\n");
  Store(false, false, kOutBoxSendLater, NewsFields("comp.lang.misc", "Second"), "Text\r\n");
  Close();
  const std::string whole = ReadWholeFile(HomeFile("outbox.idx"));
  WriteWholeFile(HomeFile("outbox.idx"), whole + whole.substr(0, OutBoxRec::kRecordSize / 2));
  ResetMessageBoxes();
  Reopen();
  EXPECT_TRUE(ShownMessageBoxes().empty());
  ASSERT_EQ(Box().GetCount(), 2);
  EXPECT_EQ(Box().ReadItem(1).subject, "Second");
  // Opening cuts the partial record from the file itself instead of just passing over it.
  EXPECT_EQ(ReadWholeFile(HomeFile("outbox.idx")), whole);
}

TEST_F(OutBoxTest, AValueWithALineBreakCannotAddHeaderLines) {
  MsgFields fields = MailFields();
  // Kept as it is, this would read back as a subject, a Bcc header and, after the blank line, a
  // body.
  fields.Set(kFieldSubject, "Hi\r\nBcc: victim@example.org\r\n\r\nInjected body");
  Store(true, false, kOutBoxHold, fields, "Body\r\n");
  MsgFields back;
  TextBuf text;
  ASSERT_TRUE(Box().ReadMessage(0, back, text));
  EXPECT_FALSE(back.Has(kFieldBcc));
  std::string subject;
  back.Get(kFieldSubject, subject);
  // A run of line breaks becomes one space: the four characters before "Injected" leave a single
  // one.
  EXPECT_EQ(subject, "Hi Bcc: victim@example.org Injected body");
  EXPECT_EQ(std::string(text.GetPtr(0), text.GetLength()), "Body\r\n");
}

TEST_F(OutBoxTest, CompactionDropsFreeBlocksAndACancelledOneChangesNothing) {
  for (int n = 0; n < 6; ++n) Store(true, false, kOutBoxHold, MailFields("a@b.c", "m" + std::to_string(n)), std::string(3000, 'a' + n) + "\r\n");
  SetN odd;
  for (int n = 1; n < 6; n += 2) odd.Set(static_cast<std::uint32_t>(n));
  Box().DeleteMessages(odd);
  DWORD size = 0, used = 0, needed = 0;
  Box().GetStats(size, used, needed);
  const std::string indexBefore = ReadWholeFile(HomeFile("outbox.idx"));
  const std::string dataBefore = ReadWholeFile(HomeFile("outbox.dat"));
  {
    // A cancelled run has to leave both files byte for byte as they were and remove its temporary
    // copies.
    CancellingProgressDlg dialog(2, 20624);
    dialog.SetTotal(static_cast<LONG>(needed));
    Box().Compact(dialog);
  }
  EXPECT_EQ(ReadWholeFile(HomeFile("outbox.idx")), indexBefore);
  EXPECT_EQ(ReadWholeFile(HomeFile("outbox.dat")), dataBefore);
  EXPECT_FALSE(PathExists(HomeFile("outidx.tmp")));
  EXPECT_FALSE(PathExists(HomeFile("outdat.tmp")));

  ProgressDlg dialog(nullptr, 20624, true);
  dialog.SetTotal(static_cast<LONG>(needed));
  Box().Compact(dialog);
  DWORD sizeAfter = 0, usedAfter = 0, neededAfter = 0;
  Box().GetStats(sizeAfter, usedAfter, neededAfter);
  EXPECT_LT(sizeAfter, size);
  ASSERT_EQ(Box().GetCount(), 3);
  for (int n = 0; n < 3; ++n) {
    MsgFields fields;
    TextBuf text;
    ASSERT_TRUE(Box().ReadMessage(n, fields, text));
    // Messages 1, 3 and 5 were deleted, so record n was stored as message 2n and the bodies are
    // runs of a, c and e.
    EXPECT_EQ(std::string(text.GetPtr(0), text.GetLength()), std::string(3000, 'a' + 2 * n) + "\r\n");
  }
}

TEST_F(OutBoxTest, AnInterruptedCompactionIsFinishedOrUndoneOnOpening) {
  Store(true, false, kOutBoxHold, MailFields(), "a\r\n");
  Close();
  const std::string dataBefore = ReadWholeFile(HomeFile("outbox.dat"));
  // Before the commit point both copies exist: the old files stay.
  WriteWholeFile(HomeFile("outidx.tmp"), "");
  WriteWholeFile(HomeFile("outdat.tmp"), "partial");
  Reopen();
  EXPECT_EQ(Box().ReadItem(0).subject, "Hello");
  EXPECT_FALSE(PathExists(HomeFile("outdat.tmp")));
  Close();
  // After the index commit only the data copy is left: it is the data.
  WriteWholeFile(HomeFile("outdat.tmp"), dataBefore);
  // With no outidx.tmp beside it, the data copy is taken over rather than dropped. The index copy
  // decides which of the two happens.
  Reopen();
  EXPECT_EQ(Box().ReadItem(0).subject, "Hello");
  EXPECT_FALSE(PathExists(HomeFile("outdat.tmp")));
}

}  // namespace

namespace {

TEST_F(OutBoxTest, MessageViewsFollowTheirIndexAndStoreNewMessages) {
  // Id 0 and index -1 make a view for a message not stored yet; the first store gives it the new
  // record's index and head.
  MsgView fresh(manager, 0, -1);
  MsgFields fields = MailFields("a@b.c", "first");
  TextBuf text;
  ASSERT_EQ(fresh.StoreMessage(true, false, kOutBoxHold, fields, text), 1);
  EXPECT_EQ(fresh.GetIndex(), 0);
  EXPECT_EQ(fresh.GetOutBoxId(), Record(0).head);
  Store(true, false, kOutBoxHold, MailFields("a@b.c", "second"), "x\r\n");
  MsgView second(manager, Record(1).head, 1);
  SetN first;
  first.Set(0);
  Box().DeleteMessages(first);
  EXPECT_EQ(second.GetIndex(), 0);
  // The view started at -1 too, so that index alone does not mean new. Storing from it now adds no
  // record, yet still returns 1.
  EXPECT_EQ(fresh.GetIndex(), -1);
  // A stale view changes nothing.
  EXPECT_EQ(fresh.StoreMessage(true, false, kOutBoxHold, fields, text), 1);
  EXPECT_EQ(Box().GetCount(), 1);
}

}  // namespace
