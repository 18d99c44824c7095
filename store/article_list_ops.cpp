// The article list's changes and body retrieval: each forwards to the database, then tells the
// views and the cabinet.
#include "foundation/big_array.h"
#include "foundation/confirm.h"
#include "foundation/message_box.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/retrieval_range.h"
#include "store/store_neighbours.h"

namespace {

enum : unsigned {
  kDeleteBodiesQuestion = 4726,
  kDeleteArticlesQuestion = 4727,
  kKeepSampleQuestion = 4728,
};

enum : WORD { kDetailMarks = 1, kDetailRead = 2 };

}  // namespace

// The iterator returns a negative number after the last member, which ends the loop; an empty set
// therefore sends no notification at all.
void ArticleList::NotifyEach(const SetN& positions, WORD detail) {
  SetNIter members(positions);
  for (long p = members++; p >= 0; p = members++) NotifyViews(kNotifyItemChanged, detail, p);
}

// The end is cut to the article count, so a caller may pass a larger one. The position itself is
// handed on unchecked.
ArticleItem ArticleList::GetItem(long position, long end) {
  return database->GetItem(position, std::min<long>(end, static_cast<long>(GetCount())));
}

DocId ArticleList::GetArticleDocId(long position) {
  return DocId::MakeArticle(id, GetCabinetIndex(), static_cast<std::int32_t>(GetHeaderBlock(position)),
                            static_cast<std::int32_t>(position));
}

void ArticleList::MarkArticleRead(long position, bool flag) {
  // A false result skips both the notification and the recount.
  if (!database->MarkArticleRead(position, flag)) return;
  NotifyViews(kNotifyItemChanged, kDetailRead, position);
  UpdateCabinetCounts();
}

// Views get no per-item notification here, unlike MarkArticleRead; a caller that needs rows
// redrawn has to see to that itself.
void ArticleList::MarkRead(const SetN* positions, bool flag) {
  database->MarkRead(positions, flag);
  UpdateCabinetCounts();
}

// The marks below are the user's decisions, made one command at a time: each is written at once,
// so that a crash while the group is open cannot drop a kept message to the next purge or the
// messages marked while offline. Read marks wait for the group to close.
void ArticleList::MarkForRetrieval(const SetN& positions, bool flag) {
  NotifyEach(database->MarkForRetrieval(positions, flag), kDetailRead);
  UpdateCabinetCounts();
  Save();
}

void ArticleList::MarkForFileRetrieval(const SetN& positions) {
  NotifyEach(database->MarkForFileRetrieval(positions), kDetailRead);
  UpdateCabinetCounts();
  Save();
}

void ArticleList::SetThreadState(const SetN& positions, int state) {
  NotifyEach(database->SetThreadState(positions, state), kDetailRead);
  UpdateCabinetCounts();
  Save();
}

void ArticleList::SetKept(const SetN& positions, bool flag) {
  NotifyEach(database->SetKept(positions, flag), kDetailRead);
  Save();
}

void ArticleList::DeleteBodies(const SetN& positions) {
  // The empty test comes first so that the user is not asked about nothing.
  if (positions.IsEmpty() || !ConfirmSettingMsg(Setting::ConfirmDeleteArticle, kDeleteBodiesQuestion)) return;
  SetNIter members(positions);
  for (long p = members++; p >= 0; p = members++)
    if (database->DeleteBody(p)) NotifyViews(kNotifyItemChanged, kDetailMarks, p);
  // One flush after the loop covers all the deletions.
  database->FlushData();
}

void ArticleList::DeleteArticles(const SetN& positions) {
  if (positions.IsEmpty() || !ConfirmSettingMsg(Setting::ConfirmDeleteArticle, kDeleteArticlesQuestion)) return;
  if (database->DeleteArticles(positions, false)) UpdateCabinetCounts();
}

// Ownership of the writer passes to the database, here and in AbortBodyWrite, so the caller's
// pointer is empty afterwards.
void ArticleList::FinishBodyWrite(long position, std::unique_ptr<OStreamFile> writer) {
  database->FinishBodyWrite(position, std::move(writer));
  NotifyViews(kNotifyItemChanged, kDetailMarks, position);
  UpdateCabinetCounts();
}

void ArticleList::AbortBodyWrite(long position, std::unique_ptr<OStreamFile> writer) {
  database->AbortBodyWrite(position, std::move(writer));
  NotifyViews(kNotifyItemChanged, kDetailMarks, position);
}

void ArticleList::Purge(ProgressDlg& dialog) {
  // The old unread count has to be read before the purge changes it; the cabinet is bothered only
  // if positions or that count moved.
  const std::uint32_t unreadBefore = database->GetUnreadCount();
  const bool renumbered = database->Purge(dialog);
  if (renumbered || unreadBefore != database->GetUnreadCount()) UpdateCabinetCounts();
}

void ArticleList::ApplySortOrder() {
  if (!database) return;
  const int order = GetCabinet().GetSortOrder(GetCabinetIndex());
  if (order == database->GetSortOrder()) return;
  // The map leads from old positions to new ones, so it is sized by the count before sorting and
  // starts with every entry marked as removed. It lives on this stack frame: views must use it
  // during the notification and not keep the pointer.
  BigArray<long> map(GetCount(), MapAllRemoved{});
  database->SetSortOrder(order, map);
  // The waiting set holds positions, so it must follow the new order before views look at it;
  // otherwise the wrong rows would show as waiting.
  waiting = RemapSet(map, waiting);
  NotifyViews(kNotifyReindexed, 1, reinterpret_cast<LPARAM>(&map));
}

std::unique_ptr<NewArticlesBuf> ArticleList::CreateNewArticlesBuf(int mode, std::uint32_t reported,
                                                                  std::uint32_t first, std::uint32_t last) {
  const LONG item = GetCabinetIndex();
  // Decided before any article is merged, while the count can still be 0. AskKeepSample reads the
  // flag later, when the list is no longer empty.
  sampleFlag = mode == kRetrieveSample && GetCount() == 0 && !GetCabinet().GetItem(item).subscribed;
  return database->CreateNewArticlesBuf(mode, reported, first, last, GetCabinet().GetHighestArticle(item));
}

void ArticleList::MergeNewArticles(NewArticlesBuf& buffer, bool merge) {
  // Sized before the merge, because its indexes are the positions that views still hold. The same
  // map goes out with either notification code.
  BigArray<long> map(GetCount(), MapAllRemoved{});
  SetN wanted;
  const bool renumbered = database->MergeNewArticles(buffer, map, wanted, merge);
  NotifyViews(renumbered ? kNotifyReindexed : kNotifyAllChanged, 0, reinterpret_cast<LPARAM>(&map));
  UpdateCabinetCounts();
  // If the task cannot be queued, nothing would ever fetch these bodies, so their waiting marks
  // are taken back.
  if (!wanted.IsEmpty() && !TaskMgrQueueRetrieveBodiesTask(id, wanted, false)) ClearWaiting(wanted);
}

std::string ArticleList::GetAttachmentFile(long position) {
  ArticleRec record;
  if (!database->ReadRecord(position, record)) return std::string();
  return database->ReadAttachmentFile(record);
}

bool ArticleList::CopyToFolder(const SetN& positions, LONG folderItem, bool move) {
  ArticleListView folder(*GetManager(), GetCabinet().GetArticleListDocId(folderItem), true);
  if (!database->CopyToFolder(positions, folder->File(), move)) return false;
  UpdateCabinetCounts();
  folder->UpdateCabinetCounts();
  // The local view above is itself one of the folder's views, so only a count above 1 means that
  // someone else has it open and needs the order brought up to date.
  if (folder->GetViewCount() > 1) folder->ApplySortOrder();
  return true;
}

std::unique_ptr<OStreamFile> ArticleList::BeginMessage(const MsgFields& fields, ArticleRec& record, bool cameAsMail) {
  return database->BeginMessage(fields, record, cameAsMail);
}

void ArticleList::EndMessage(std::unique_ptr<OStreamFile> writer, ArticleRec& record, std::uint32_t lines,
                             bool read) {
  database->EndMessage(std::move(writer), record, lines);
  // The finished message is taken to be the last one: with 12 articles it is position 11. This
  // must run before ApplySortOrder, which may move it elsewhere.
  if (read) database->MarkArticleRead(static_cast<long>(GetCount()) - 1, true);
  UpdateCabinetCounts();
  if (GetViewCount() > 1) ApplySortOrder();
}

void ArticleList::RetrieveBodies(const SetN& positions, bool priority) {
  // The database narrows the request to the positions it marked as waiting; everything below works
  // on that selection and not on the caller's set.
  const SetN selection = database->MarkWaitingForBodies(positions);
  if (selection.IsEmpty()) return;
  if (!priority && database->GetGroupProps(true).GetMarkReadOnBodies()) {
    // Runs after the marking above, so that the articles just chosen already count as being
    // retrieved and are left out of those marked read.
    const SetN idle = database->GetUnreadNotRetrieving();
    MarkRead(&idle, true);
  }
  NotifyEach(selection, kDetailMarks);
  // A failed queueing undoes the waiting marks, and ClearWaiting notifies the views again for each
  // position it clears.
  if (!TaskMgrQueueRetrieveBodiesTask(id, selection, priority)) ClearWaiting(selection);
}

void ArticleList::RetrieveMarked() {
  const SetN marked = database->MarkedForBodies().GetSet();
  RetrieveBodies(marked, false);
  SaveMarkedFiles();
}

void ArticleList::MarkWaiting(const SetN& positions) {
  waiting |= positions;
  NotifyEach(positions, kDetailMarks);
}

void ArticleList::ClearWaiting(const SetN& positions) {
  SetNIter members(positions);
  for (long p = members++; p >= 0; p = members++) {
    // Positions that are not waiting are skipped, so clearing the same set twice causes no extra
    // redraws.
    if (!waiting.Test(static_cast<std::uint32_t>(p))) continue;
    waiting.Clear(static_cast<std::uint32_t>(p));
    NotifyViews(kNotifyItemChanged, kDetailMarks, p);
  }
}

void ArticleList::AskKeepSample() {
  // A group subscribed since the sample was fetched keeps its articles without a question.
  if (!sampleFlag || GetCount() == 0 || GetCabinet().GetItem(GetCabinetIndex()).subscribed) return;
  const std::string name = GetName();
  // Only an explicit No discards the sample; any other result, a failed message box included,
  // keeps it.
  if (ResourceMessageBox(MB_YESNO | MB_ICONQUESTION, 0, 0, kKeepSampleQuestion, name.c_str()) != IDNO) return;
  Clear();
  UpdateCabinetCounts();
  // CreateNewArticlesBuf passes this number to the database, so it goes back to 0 together with
  // the articles it described.
  GetCabinet().SetHighestArticle(GetCabinetIndex(), 0);
}

std::uint16_t ArticleListView::GetEmptyGroupAction(std::uint16_t& sampleCount) const {
  // Set before the early return, so the caller gets a defined count for folders and filled groups
  // too.
  sampleCount = 0;
  if (list->IsFolder() || list->GetCount() > 0) return 0;
  const DefGroupProps props = list->File().GetGroupProps(true);
  sampleCount = props.GetSampleCount();
  return props.GetEmptyGroupAction();
}
