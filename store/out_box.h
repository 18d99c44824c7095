// The outbox: every message the user has written and not discarded, as a document (kind 20667)
// over the index "outbox.idx" and the stored message texts "outbox.dat" in the home directory.
// Send tasks hold messages through two in-use sets that live in memory only.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "foundation/blk_file.h"
#include "foundation/file_array.h"
#include "foundation/set_n.h"
#include "store/docmgr/doc_mgr.h"
#include "store/docmgr/document.h"
#include "store/out_box_rec.h"
#include "store/recipient_list_builder.h"

class MsgFields;
class ProgressDlg;
class TextBuf;

// One row of the outbox list.
struct OutBoxItem {
  std::string subject;
  std::string recipients;  // "To" of an e-mail message, "Newsgroups" otherwise
  std::int32_t date = 0;
  std::uint16_t state = 0;  // kOutBoxInUse while a task holds the message
  std::uint16_t failed = 0;
};

class OutBoxIndexFile : public FileArray<OutBoxRec> {
 public:
  using FileArray<OutBoxRec>::FileArray;
  int Compare(const OutBoxRec& record, const LONG& head) const override;
};

class OutBox : public Document {
 public:
  // Outcomes of one transmission.
  enum SendResult { kSent = 0, kFailed = 1, kNotAttempted = 2 };

  OutBox();
  // Removes both files when no record is left.
  ~OutBox() override;

  LONG GetCount() const { return index.GetCount(); }
  bool IsValidIndex(LONG i) const { return i >= 0 && i < GetCount(); }
  bool ReadRecord(LONG i, OutBoxRec& record);
  OutBoxItem ReadItem(LONG i);
  void OpenMessage(LONG i);
  // Reads the stored form into the fields and the text; false when it cannot be read.
  bool ReadMessage(LONG i, MsgFields& fields, TextBuf& text);

  // 1 when stored (or the index is stale), 0 when the user cancelled a question.
  int StoreMessage(bool mail, bool hasMailPart, int command, DWORD outboxId, LONG i, MsgFields& fields,
                   const TextBuf& text);
  void DeleteMessages(const SetN& indices);
  int FindText(const char* text, LONG start, LONG& found);
  bool IsInUse(LONG i) const { return mailSet.Test(static_cast<std::uint32_t>(i)) || newsSet.Test(static_cast<std::uint32_t>(i)); }
  LONG SendQueuedMessages();
  void QueueMessage(LONG i, const OutBoxRec& record);
  // One message in transmit form; with a recipient list as e-mail, else as an article.
  int BuildTransmitMessage(LONG i, std::ostream& out, RecipientList* recipients, std::int32_t& partNumber,
                           std::string& subject);
  void MarkSent(LONG i, int result, bool mail);
  void GetStats(DWORD& size, DWORD& used, DWORD& needed);
  void Compact(ProgressDlg& progress);

  const SetN& MailSet() const { return mailSet; }
  const SetN& NewsSet() const { return newsSet; }

 private:
  // Every whole record's text lies in "outbox.dat".
  bool IndexLooksWhole();
  void WriteRecord(LONG i, const OutBoxRec& record);
  // 0 cancelled, 1 go on with the flags as they are, 2 go on keeping bits 6 and 7.
  int AskResend(const OutBoxRec& record, bool hasMailPart);
  void WriteStoredForm(DWORD& head, const MsgFields& fields, const TextBuf& text);
  // Writes the records to "outidx.tmp" and swaps it in for the index.
  void ReplaceIndex(const OutBoxRec* records, LONG n);
  bool IsOpenForEditing(DWORD outboxId) const;

  OutBoxIndexFile index;
  BlkFile data;
  SetN mailSet;
  SetN newsSet;
};

// Finishes or undoes a compaction that a crash interrupted; call before opening the files.
void RecoverOutBoxFiles();

class OutBoxIndexEntry : public DocIndexEntry {
 public:
  OutBoxIndexEntry() : DocIndexEntry(kOutBoxDocKind) {}
  Document* CreateDocument(DocMgr& manager, const DocId& id) override;
};
