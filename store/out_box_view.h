// The views through which windows and tasks reach the outbox document.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "store/docmgr/view.h"
#include "store/out_box.h"

class OutBoxView : public View {
 public:
  explicit OutBoxView(DocMgr& manager);

  OutBox* GetOutBox() const { return outBox; }
  LONG SendQueuedMessages() { return outBox->SendQueuedMessages(); }
  void GetStats(DWORD& size, DWORD& used, DWORD& needed) { outBox->GetStats(size, used, needed); }
  void Compact(ProgressDlg& progress) { outBox->Compact(progress); }

 private:
  OutBox* outBox;
};

// One message of the outbox: follows its index through every renumbering.
class MsgView : public OutBoxView {
 public:
  MsgView(DocMgr& manager, DWORD outboxId, LONG index);

  void Notify(WORD code, WORD detail, LPARAM value) override;

  DWORD GetOutBoxId() const { return outboxId; }
  LONG GetIndex() const { return index; }

  // A new message takes the id and index it was stored under.
  int StoreMessage(bool mail, bool hasMailPart, int command, MsgFields& fields, const TextBuf& text);
  int BuildTransmitMessage(std::ostream& out, RecipientList* recipients, std::int32_t& partNumber,
                           std::string& subject) {
    return GetOutBox()->BuildTransmitMessage(index, out, recipients, partNumber, subject);
  }
  void MarkSent(int result, bool mail) { GetOutBox()->MarkSent(index, result, mail); }

 private:
  DWORD outboxId;
  LONG index;
};
