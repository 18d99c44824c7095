#include "store/out_box_view.h"

#include "foundation/big_array.h"

OutBoxView::OutBoxView(DocMgr& manager)
    : View(manager, DocId::MakeOutBox()), outBox(static_cast<OutBox*>(GetDocument())) {}

MsgView::MsgView(DocMgr& manager, DWORD outboxId, LONG index)
    : OutBoxView(manager), outboxId(outboxId), index(index) {}

void MsgView::Notify(WORD code, WORD detail, LPARAM value) {
  if (code == kNotifyReindexed && outboxId != 0) {
    // A message that is gone keeps -1, so that later calls find no record.
    index = reinterpret_cast<const BigArray<long>*>(value)->At(index);
  } else if (code == kNotifyAllChanged && outboxId != 0) {
    // A compaction keeps the order but gives every record a new place: the message's record is
    // now known by the head it moved to, so a later store replaces it instead of writing over
    // whatever lies at the old place.
    OutBoxRec record;
    if (GetOutBox()->ReadRecord(index, record)) outboxId = record.head;
  }
  OutBoxView::Notify(code, detail, value);
}

int MsgView::StoreMessage(bool mail, bool hasMailPart, int command, MsgFields& fields, const TextBuf& text) {
  const bool isNew = outboxId == 0;
  const int result = GetOutBox()->StoreMessage(mail, hasMailPart, command, outboxId, index, fields, text);
  if (isNew && result) {
    index = GetOutBox()->GetCount() - 1;
    OutBoxRec record;
    if (GetOutBox()->ReadRecord(index, record)) outboxId = record.head;
  }
  return result;
}
