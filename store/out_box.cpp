/*
 * Keeps the outbox as an index of fixed-size records and a block file of message texts, each
 * record holding the head of its text. Storing writes the text first and then the record that
 * names it; deleting replaces the index first and then frees the texts. Queuing and MarkSent move
 * a record through its states, while one in-memory set for mail and one for news show which rows a
 * task holds. Those sets and the views go by row number, so a deletion has to renumber them.
 */
#include "store/out_box.h"

#include <sstream>
#include <unistd.h>
#include <vector>

#include "foundation/big_array.h"
#include "foundation/damaged_file.h"
#include "foundation/file_transaction.h"
#include "foundation/ini_paths.h"
#include "foundation/message_box.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/stream_file.h"
#include "foundation/stream_store.h"
#include "foundation/string_finder.h"
#include "foundation/system_clock.h"
#include "foundation/text_buf.h"
#include "foundation/xerror.h"
#include "store/header_fold.h"
#include "store/msg_fields.h"
#include "store/out_box_files.h"
#include "store/out_box_links.h"
#include "store/out_box_stored_form.h"

namespace {

// Installed from outside and not owned here. While it is null, no message counts as open for
// editing and no task can be queued.
OutBoxLinks* links = nullptr;

std::int32_t CurrentGmtSeconds() { return static_cast<std::int32_t>(ReadGmtClockSeconds()); }

}  // namespace

void SetOutBoxLinks(OutBoxLinks* newLinks) { links = newLinks; }
OutBoxLinks* GetOutBoxLinks() { return links; }

int OutBoxIndexFile::Compare(const OutBoxRec& record, const LONG& head) const {
  // Heads are compared as unsigned numbers, so one of 0x80000000 or more sorts last instead of
  // turning negative.
  const DWORD key = static_cast<DWORD>(head);
  return record.head < key ? -1 : record.head > key ? 1 : 0;
}

namespace {

// The files are recovered before the members open them.
std::string RecoveredPath(const char* name) {
  RecoverOutBoxFiles();
  return HomePath(name);
}

}  // namespace

// The index is declared ahead of the data file, so the recovery in its initializer runs before
// either file is opened.
OutBox::OutBox() : index(RecoveredPath(kOutBoxIndexName)), data(HomePath(kOutBoxDataName)) {
  if (IndexLooksWhole()) {
    // Bytes after the last whole record are what is left of a record whose append a full disk
    // or a crash cut short: the message it was to name was never stored.
    try {
      if (index.GetFileLength() % OutBoxRec::kRecordSize != 0) index.SetCount(index.GetCount());
    } catch (const XError&) {
      // Left as it is, the cut record is still not read, and the next record written over it.
    }
    return;
  }
  // Rows read from it would be garbage, and the next change would write over the only copy.
  index.Close();
  // Both files are closed and moved aside as a pair, because the heads in the index are places in
  // that one data file.
  data.Close();
  SetAsideDamagedFile(HomePath(kOutBoxIndexName));
  MoveAsideWithDamagedFile(HomePath(kOutBoxDataName));
  index.Open(HomePath(kOutBoxIndexName));
  data.Open(HomePath(kOutBoxDataName));
}

// An empty index passes without a look at the data. Otherwise a single head that is zero or not a
// valid block fails the whole index, as does a failed read.
bool OutBox::IndexLooksWhole() {
  const LONG count = index.GetCount();
  if (count == 0) return true;
  BigArray<OutBoxRec> records(static_cast<std::uint32_t>(count));
  if (!index.ReadAll(0, records.Items())) return false;
  for (std::uint32_t i = 0; i < records.Count(); ++i)
    if (records[i].head == 0 || !data.IsValidBlock(records[i].head)) return false;
  return true;
}

OutBox::~OutBox() {
  if (index.GetCount() != 0) return;
  index.Close();
  data.Close();
  ::unlink(HomePath(kOutBoxIndexName).c_str());
  ::unlink(HomePath(kOutBoxDataName).c_str());
}

bool OutBox::ReadRecord(LONG i, OutBoxRec& record) { return IsValidIndex(i) && index.Read(i, record); }

void OutBox::WriteRecord(LONG i, const OutBoxRec& record) { index.Write(i, record); }

bool OutBox::IsOpenForEditing(DWORD outboxId) const { return links && links->IsMsgWinOpen(outboxId); }

// An unreadable record gives an empty item. When only the text cannot be read, the subject and
// recipients stay blank but the date and state are still filled in.
OutBoxItem OutBox::ReadItem(LONG i) {
  OutBoxItem item;
  OutBoxRec record;
  if (!ReadRecord(i, record)) return item;
  OutBoxStoredForm form;
  if (form.Read(data, record.head)) {
    form.fields.Get(kFieldSubject, item.subject);
    form.fields.Get(record.Has(kOutBoxMailOnly) ? kFieldTo : kFieldNewsgroups, item.recipients);
  }
  item.date = record.date;
  item.state = static_cast<std::uint16_t>(IsInUse(i) ? kOutBoxInUse : record.GetState());
  item.failed = record.Has(kOutBoxFailed) ? 1 : 0;
  return item;
}

bool OutBox::ReadMessage(LONG i, MsgFields& fields, TextBuf& text) {
  OutBoxRec record;
  OutBoxStoredForm form;
  if (!ReadRecord(i, record) || !form.Read(data, record.head)) return false;
  fields = form.fields;
  text.Clear();
  text.Append(form.body.data(), static_cast<unsigned>(form.body.size()));
  text.SetModified(false);
  return true;
}

void OutBox::OpenMessage(LONG i) {
  OutBoxRec record;
  if (!ReadRecord(i, record)) return;
  Ptr<MsgFields> fields(new MsgFields);
  Ptr<TextBuf> text(new TextBuf(2048));
  if (!ReadMessage(i, *fields, *text)) return;
  // The head of the text doubles as the message's outbox id, the same value that IsOpenForEditing
  // asks about.
  if (links) links->OpenMsgWin(record.head, i, record.Has(kOutBoxMailOnly), fields, text);
}

// The head goes in as 0 for a new message and comes out as the place of the stored text.
void OutBox::WriteStoredForm(DWORD& head, const MsgFields& fields, const TextBuf& text) {
  // A value with a line break is kept folded, so that reading it back cannot find header lines
  // in it that were never fields.
  MsgFields folded(fields);
  FoldHeaderValues(folded);
  OStreamFile writer(data, head);
  {
    // This stream has to be flushed and gone before the body goes straight to the writer, or
    // header bytes still buffered could land behind it.
    OStreamStore out(writer);
    folded.Write(out);
    out << "\r\n";
    out.flush();
  }
  text.WriteTo(writer);
  writer.Commit();
  head = writer.GetHead();
  // The index record that names the text is written next.
  data.Sync();
}

int OutBox::AskResend(const OutBoxRec& record, bool hasMailPart) {
  const bool mailOnly = record.Has(kOutBoxMailOnly);
  const bool current = record.IsCurrentFormat();
  const bool posted = record.Has(kOutBoxPosted);
  const bool mailed = record.Has(kOutBoxMailed);
  // A record in the current format shows by its posted and mailed flags which parts went out; an
  // older one shows it only by its state. An article with a mail part that is posted but not yet
  // mailed is therefore not sent in full and gets the second question below.
  const bool sentInFull = (!current && record.GetState() == kOutBoxSent) || (mailOnly && current && mailed) ||
                          (!mailOnly && current && posted && (!hasMailPart || mailed));
  if (sentInFull) {
    const UINT text = mailOnly ? 4729 : 4730;
    return ResourceMessageBox(MB_OKCANCEL | MB_ICONQUESTION, 0, 0, text) == IDCANCEL ? 0 : 1;
  }
  if (!mailOnly && current && hasMailPart && posted != mailed) {
    const int answer = ResourceMessageBox(MB_YESNOCANCEL | MB_ICONQUESTION, 0, 0, posted ? 4731 : 4732);
    if (answer == IDCANCEL) return 0;
    // Yes gives 2, which makes StoreMessage keep the flag of the part that already went out; No
    // gives 1, which clears both.
    return answer == IDYES ? 2 : 1;
  }
  return 1;
}

int OutBox::StoreMessage(bool mail, bool hasMailPart, int command, DWORD outboxId, LONG i, MsgFields& fields,
                         const TextBuf& text) {
  // The check stands before any write, so a stale row number changes neither file.
  if (outboxId != 0 && !IsValidIndex(i)) return 1;
  fields.Set(kFieldDate, FormatOutBoxDate(CurrentGmtSeconds()));
  DWORD head = outboxId;
  WriteStoredForm(head, fields, text);
  const std::int32_t now = CurrentGmtSeconds();

  OutBoxRec record;
  int previousState = kOutBoxHeld;
  bool keepParts = false;
  if (outboxId != 0) {
    // A record that cannot be read is rebuilt around the head, so that the text just written still
    // has a record naming it.
    if (!index.Read(i, record)) record = OutBoxRec{head, kOutBoxCurrentFormat, now};
    const int answer = AskResend(record, hasMailPart);
    if (answer == 0) return 0;
    keepParts = answer == 2;
    previousState = record.GetState();
  }
  if (!keepParts) record.SetFlag(kOutBoxPosted | kOutBoxMailed, false);
  record.SetFlag(kOutBoxFailed, false);
  record.date = now;

  if (outboxId == 0) {
    record.head = head;
    record.SetFlag(kOutBoxMailOnly, mail);
    record.SetFlag(kOutBoxCurrentFormat, true);
    record.SetFlag(kOutBoxAlsoMail, !mail && hasMailPart);
    record.SetState(NextOutBoxState(command, kOutBoxHeld));
    const LONG count = GetCount();
    i = count;
    WriteRecord(i, record);
    // The new row goes at the end, so the others keep their numbers: with 3 messages, rows 0 to 2
    // stay and the new one is row 3.
    BigArray<long> map(static_cast<std::uint32_t>(count), MapInserted{static_cast<std::uint32_t>(count), 1});
    NotifyViews(kNotifyReindexed, 0, reinterpret_cast<LPARAM>(&map));
  } else {
    record.Upgrade();
    record.SetFlag(kOutBoxAlsoMail, !mail && hasMailPart);
    record.SetState(NextOutBoxState(command, previousState));
    WriteRecord(i, record);
    NotifyViews(kNotifyItemChanged, 0, i);
  }
  // The record is written before any task is queued for it.
  if (command == kOutBoxSendNow) QueueMessage(i, record);
  return 1;
}

void OutBox::QueueMessage(LONG i, const OutBoxRec& record) {
  const auto bit = static_cast<std::uint32_t>(i);
  if (record.NeedsSendMailTask()) {
    // The bit is set before the task is queued, so the row already counts as in use should the
    // task start at once. A refused task gives the row back.
    mailSet.Set(bit);
    if (!links || !links->QueueSendMailTask(i)) mailSet.Clear(bit);
  }
  if (record.NeedsPostTask()) {
    newsSet.Set(bit);
    if (!links || !links->QueuePostArticleTask(i)) newsSet.Clear(bit);
  }
  NotifyViews(kNotifyItemChanged, 0, i);
}

// Works in two passes so that a failed server check stops the run before anything is queued. Each
// server is checked at most once, and only if some queued message needs it. The result is the
// number of records in the outbox, not of those queued; 0 also stands for an unreadable index or a
// failed check.
LONG OutBox::SendQueuedMessages() {
  const LONG count = GetCount();
  std::vector<OutBoxRec> records(static_cast<std::size_t>(count));
  if (count > 0 && !index.ReadAll(0, records.data())) return 0;
  bool mailChecked = false;
  bool newsChecked = false;
  for (LONG i = 0; i < count; ++i) {
    const OutBoxRec& record = records[static_cast<std::size_t>(i)];
    if (record.GetState() != kOutBoxQueued || IsInUse(i)) continue;
    if (record.NeedsSendMailTask() && !mailChecked) {
      if (!links || !links->CheckMailServerSet()) return 0;
      mailChecked = true;
    }
    if (record.NeedsPostTask() && !newsChecked) {
      if (!links || !links->CheckNewsServerSet()) return 0;
      newsChecked = true;
    }
  }
  for (LONG i = 0; i < count; ++i) {
    const OutBoxRec& record = records[static_cast<std::size_t>(i)];
    if (record.GetState() != kOutBoxQueued || IsInUse(i) || IsOpenForEditing(record.head)) continue;
    QueueMessage(i, record);
  }
  return count;
}

void OutBox::MarkSent(LONG i, int result, bool mail) {
  if (!IsValidIndex(i)) return;
  (mail ? mailSet : newsSet).Clear(static_cast<std::uint32_t>(i));
  OutBoxRec record;
  // A transmission that was not attempted only releases the row; the stored record stays as it
  // was.
  if (result == kNotAttempted || !index.Read(i, record)) {
    NotifyViews(kNotifyItemChanged, 0, i);
    return;
  }
  record.Upgrade();
  bool done = false;
  if (result == kFailed) {
    record.SetFlag(kOutBoxFailed, true);
    // Back in the queued state, the message is picked up again by the next SendQueuedMessages.
    record.SetState(kOutBoxQueued);
  } else if (mail) {
    record.SetFlag(kOutBoxMailed, true);
    // An article with a mail part is done only when both parts are out. Whichever task ends second
    // finds the other's flag set and completes the message, so either order works.
    done = record.Has(kOutBoxMailOnly) || record.Has(kOutBoxPosted);
  } else {
    record.SetFlag(kOutBoxPosted, true);
    done = !record.Has(kOutBoxAlsoMail) || record.Has(kOutBoxMailed);
  }
  if (done) {
    record.SetState(kOutBoxSent);
    record.SetFlag(kOutBoxFailed, false);
  }
  // DeleteMessages reads the index afresh and passes over a message that is open for editing, so
  // the sent state has to be stored first.
  if (done && !GetIntParam(Setting::MessageSaveSentMessages)) {
    // The record must not be found in use by the deletion that follows.
    WriteRecord(i, record);
    DeleteMessages(SetN(static_cast<std::uint32_t>(i), 1));
    return;
  }
  WriteRecord(i, record);
  NotifyViews(kNotifyItemChanged, 0, i);
}

void OutBox::ReplaceIndex(const OutBoxRec* records, LONG n) {
  FileTransaction<OutBoxRec> transaction(kOutBoxIndexTempName);
  {
    // The inner block closes the temporary index before it is committed over the real one.
    OutBoxIndexFile temp(transaction.GetTempPath());
    temp.WriteAndTruncate(0, records, n);
  }
  index.Close();
  try {
    transaction.Commit(HomePath(kOutBoxIndexName), nullptr);
  } catch (...) {
    // The index must be open again on both ways out, since the other methods read through it.
    index.Open(HomePath(kOutBoxIndexName));
    throw;
  }
  index.Open(HomePath(kOutBoxIndexName));
}

void OutBox::DeleteMessages(const SetN& indices) {
  const LONG count = GetCount();
  BigArray<OutBoxRec> records(static_cast<std::uint32_t>(count));
  if (count == 0 || !index.ReadAll(0, records.Items())) return;
  BigArray<long> map(static_cast<std::uint32_t>(count), MapAllRemoved{});
  std::vector<DWORD> freed;
  LONG kept = 0;
  for (LONG i = 0; i < count; ++i) {
    const OutBoxRec record = records[static_cast<std::uint32_t>(i)];
    const bool chosen = indices.Test(static_cast<std::uint32_t>(i));
    // A chosen message that a task holds or a window is editing stays in the outbox.
    if (!chosen || IsInUse(i) || IsOpenForEditing(record.head)) {
      // Deleting row 1 of 4 maps 0 to 0, 2 to 1 and 3 to 2, while row 1 stays marked as removed.
      // The kept count never passes i, so moving records down in the same array overwrites none
      // still to be read.
      map.Set(static_cast<std::uint32_t>(i), kept);
      records[static_cast<std::uint32_t>(kept++)] = record;
    } else {
      freed.push_back(record.head);
    }
  }
  if (freed.empty()) return;
  // Until the new index is in place the old one still names these records, so a crash in
  // between must find them intact.
  ReplaceIndex(records.Items(), kept);
  for (DWORD head : freed) DeleteRecord(data, head);
  data.Flush();
  // The sets take the new row numbers before the views are told, because a view that rereads its
  // rows through ReadItem asks IsInUse by those numbers.
  mailSet = RemapSet(map, mailSet);
  newsSet = RemapSet(map, newsSet);
  NotifyViews(kNotifyReindexed, 0, reinterpret_cast<LPARAM>(&map));
}

// The search includes the start row, so going on after a hit means passing found + 1. A negative
// start means row 0, and found is left alone when nothing matches.
int OutBox::FindText(const char* text, LONG start, LONG& found) {
  const StringFinder finder(text, 0);
  for (LONG i = start < 0 ? 0 : start; i < GetCount(); ++i) {
    const OutBoxItem item = ReadItem(i);
    if (finder.Find(item.subject.c_str(), nullptr) || finder.Find(item.recipients.c_str(), nullptr)) {
      found = i;
      return 1;
    }
  }
  return 0;
}

void OutBox::GetStats(DWORD& size, DWORD& used, DWORD& needed) { data.GetStats(size, used, needed); }

Document* OutBoxIndexEntry::CreateDocument(DocMgr&, const DocId&) { return new OutBox; }
