/*
 * Carries out a message window's work on one position of an article list. Displaying goes through
 * the list, which hands the stored message back to ReadBody; commands pass the position to the
 * list, and some read the item again to report the outcome. Notify keeps the position, the
 * document id and the cached body state in step with the list.
 */
#include "store/article.h"

#include "foundation/big_array.h"
#include "foundation/stream_store.h"
#include "foundation/text_buf_stream.h"
#include "store/msg_field_list.h"
#include "store/msg_fields.h"
#include "store/msg_scanner.h"

namespace {

constexpr unsigned kTextCapacityHint = 2048;

}  // namespace

Article::Article(DocMgr& manager, const DocId& id)
    : ArticleListView(manager, DocId::MakeArticleListOf(id), true), id(id), position(id.arg2) {}

Article::~Article() = default;

TextBuf& Article::GetText(bool all) {
  allHeaders = all ? 1 : 0;
  // The list answers through ReadBody, which reads allHeaders and creates text, so the flag is set
  // before and the text returned after.
  GetList()->ReadBody(position, *this);
  return *text;
}

void Article::ReadBody(IStreamFile* stream, std::uint32_t length) {
  if (!text) text = std::make_unique<TextBuf>(kTextCapacityHint);
  const bool mail = GetItem().mailMessage != 0;
  const FieldListStatics& lists = FieldListStatics::Get();
  const MsgFieldList& chosen =
      allHeaders ? (mail ? lists.mailAll : lists.newsAll) : (mail ? lists.mailBase : lists.newsBase);
  // With all headers wanted but none listed, the stored message is loaded without parsing.
  if (!stream || (allHeaders && chosen.IsEmpty())) {
    text->Load(stream, length);
    return;
  }
  IStreamStore in(*stream);
  MSGScanner scanner(&in);
  MsgFields fields;
  scanner.ReadFields(fields);
  OTextBufStream out(*text);
  chosen.WriteFields(fields, out);
  scanner.CopyBody(out, MSGScanner::kCopyPlain, false);
  // A message longer than the text can hold says so, as a stored text shown raw does.
  if (out.Truncated()) text->CutWithNote();
}

ArticleItem Article::GetItem() { return GetList()->GetItem(position, position + 1); }

std::uint16_t Article::GetBodyState() {
  // Cached until Notify resets it to unknown.
  if (bodyState == kBodyStateUnknown) bodyState = GetItem().displayState;
  return bodyState;
}

bool Article::IsValid() { return position >= 0 && position < static_cast<long>(GetList()->GetCount()); }

// A position outside the list gives an empty set.
SetN Article::GetSelection() { return IsValid() ? SetN(static_cast<std::uint32_t>(position), 1) : SetN(); }

// False only when this call marked an unmarked article that is not a binary file; the second read
// shows what the list really did.
bool Article::ToggleMarked() {
  const ArticleItem before = GetItem();
  GetList()->MarkForRetrieval(GetSelection(), !before.marked);
  const ArticleItem after = GetItem();
  return !(!before.marked && after.marked && !after.binaryFile);
}

bool Article::ToggleWatchThread() {
  // Any state but 1 becomes 1, so an ignored thread (2) turns straight into a watched one.
  GetList()->SetThreadState(GetSelection(), GetItem().threadState == 1 ? 0 : 1);
  return !GetItem().marked;
}

bool Article::ToggleIgnoreThread() {
  const bool ignored = GetItem().threadState == 2;
  GetList()->SetThreadState(GetSelection(), ignored ? 0 : 2);
  return ignored;
}

void Article::ToggleKeep() { GetList()->SetKept(GetSelection(), !GetItem().kept); }

void Article::Delete() { GetList()->DeleteArticles(GetSelection()); }

void Article::DeleteBody() { GetList()->DeleteBodies(GetSelection()); }

void Article::RetrieveBody(bool priority) {
  if (IsValid()) GetList()->RetrieveBodies(GetSelection(), priority);
}

void Article::MarkRead(bool flag) { GetList()->MarkArticleRead(position, flag); }

bool Article::IsLastInThread() { return GetList()->IsLastInThread(position); }

bool Article::IsBodyComplete() { return GetList()->IsBodyComplete(position); }

void Article::Notify(WORD code, WORD, LPARAM value) {
  if (code == kNotifyItemChanged || code == kNotifyAllChanged) {
    // A negative position adopts item 0 once that item is reported.
    if (position < 0 && value == 0) position = 0;
    if (value != position) return;
    bodyState = kBodyStateUnknown;
  } else if (code == kNotifyReindexed) {
    bodyState = kBodyStateUnknown;
    // The array maps old positions to new: with 4 at index 7, position 7 becomes 4. ChangeDocId
    // needs the old id, so id is replaced after it.
    position = reinterpret_cast<const BigArray<long>*>(value)->At(position);
    const DocId newId = GetList()->GetArticleDocId(position);
    ChangeDocId(id, newId);
    id = newId;
  } else {
    return;
  }
  NotifyViews(kNotifyItemChanged, 0, 0);
}

Document* ArticleIndexEntry::CreateDocument(DocMgr& manager, const DocId& id) { return new Article(manager, id); }
