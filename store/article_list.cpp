/*
 * Opens a group's database on the first lock and closes it on the last unlock, while a view on the
 * list cabinet follows the group's item there. Holders go through ArticleListView, which takes at
 * most one lock and gives it back when it is destroyed or pointed at another list. Calls that
 * reach into the database without testing it, such as the group properties and Clear, need a lock
 * held.
 */
#include "store/article_list.h"

#include "foundation/big_array.h"
#include "store/cabinet.h"

CabinetItemView::CabinetItemView(DocMgr& manager, ArticleList& list, LONG item)
    : View(manager, DocId::MakeListCabinet()),
      item(item),
      cabinet(static_cast<GroupCabinet*>(static_cast<Cabinet*>(GetDocument()))),
      list(&list) {}

void CabinetItemView::Notify(WORD code, WORD, LPARAM value) {
  if (code == kNotifyReindexed) {
    // The value is the address of a map from old to new item numbers. A removed item turns
    // negative, which GetItemSet answers with an empty set.
    item = reinterpret_cast<const BigArray<long>*>(value)->At(item);
  } else if (code == kNotifyItemProps && value == item) {
    list->ApplySortOrder();
  }
}

std::string CabinetItemView::GetItemName() const { return cabinet->GetItem(item).name; }

SetN CabinetItemView::GetItemSet() const {
  return item < 0 ? SetN() : SetN(static_cast<std::uint32_t>(item), 1);
}

ArticleList::ArticleList(DocMgr& manager, const DocId& id)
    : id(id), cabinetView(std::make_unique<CabinetItemView>(manager, *this, id.arg1)) {}

ArticleList::~ArticleList() = default;

// Nested locks share one database; only the step from 0 to 1 opens it and refreshes the cabinet's
// counts.
std::uint16_t ArticleList::Lock() {
  const std::uint16_t before = openCount++;
  if (before == 0) {
    database = std::make_unique<ArticleFile>(*this, waiting, static_cast<std::uint32_t>(id.name1));
    UpdateCabinetCounts();
  }
  return before;
}

void ArticleList::Unlock() {
  // An unlock too many is ignored, as the unsigned count would wrap.
  if (openCount == 0) return;
  if (--openCount == 0) database.reset();
}

void ArticleList::Save() {
  if (database) database->Flush();
}

void ArticleList::UpdateCabinetCounts() {
  if (!database) return;
  GroupCabinet& cabinet = GetCabinet();
  const LONG item = GetCabinetIndex();
  cabinet.SetCounts(item, database->GetUnreadCount(),
                    !database->MarkedForBodies().IsEmpty() || !database->MarkedForFiles().IsEmpty());
}

DefGroupProps ArticleList::GetGroupProps(bool resolve) {
  DefGroupProps props = database->GetGroupProps(resolve);
  // The highest retrieved number is taken from the cabinet, replacing whatever the database
  // answered; SetGroupProps writes it back there.
  props.HighestRetrieved = GetCabinet().GetHighestArticle(GetCabinetIndex());
  return props;
}

void ArticleList::SetGroupProps(const DefGroupProps& props) {
  database->SetGroupProps(props);
  GetCabinet().SetHighestArticle(GetCabinetIndex(), props.HighestRetrieved);
}

void ArticleList::StoreHighestArticle(std::uint32_t number) {
  GetCabinet().SetHighestArticle(GetCabinetIndex(), number);
}

void ArticleList::Clear() {
  // The map is sized before the database is cleared, while the count still covers the old
  // articles. It lives on the stack, so views must finish with it during the notification.
  BigArray<long> map(GetCount(), MapAllRemoved{});
  database->Clear();
  NotifyViews(kNotifyReindexed, 0, reinterpret_cast<LPARAM>(&map));
}

void ArticleList::StartTask(int kind) { GetCabinet().StartTask(kind, cabinetView->GetItemSet()); }

std::uint32_t ArticleList::CountOf(DocMgr& manager, std::uint32_t databaseId) {
  const DocId list = DocId::MakeArticleList(0, static_cast<std::int32_t>(databaseId), -1);
  if (!manager.IsDocumentOpen(list)) return ReadArticleCount(databaseId);
  ArticleListView view(manager, list, true);
  return view->GetCount();
}

void ArticleList::ClearById(DocMgr& manager, const DocId& id) {
  // A group that has no database and is not open has nothing to clear.
  if (!manager.IsDocumentOpen(id) && !Exists(static_cast<std::uint32_t>(id.name1))) return;
  // The view's lock holds the database open for the clearing and ends with the function.
  ArticleListView view(manager, id, true);
  view->Clear();
}

ArticleListView::ArticleListView(DocMgr& manager, const DocId& id, bool lock)
    : View(manager, id), list(static_cast<ArticleList*>(static_cast<ArticleFileOwner*>(GetDocument()))) {
  if (lock) Lock();
}

ArticleListView::ArticleListView(DocMgr& manager) : View(manager), list(nullptr) {}

ArticleListView::~ArticleListView() { Unlock(); }

void ArticleListView::Lock() {
  // A second Lock on the same view adds nothing, so the single Unlock in the destructor balances
  // it.
  if (locked || !list) return;
  list->Lock();
  locked = 1;
}

void ArticleListView::Unlock() {
  if (!locked) return;
  list->Unlock();
  locked = 0;
}

void ArticleListView::Save() { list->Save(); }

void ArticleListView::SetDocId(const DocId& newId, bool lock) {
  // The old list must be unlocked before list changes, or its count would never drop and the new
  // list would be unlocked instead.
  Unlock();
  list = static_cast<ArticleList*>(static_cast<ArticleFileOwner*>(View::SetDocId(newId)));
  if (lock) Lock();
}

Document* ArticleListIndexEntry::CreateDocument(DocMgr& manager, const DocId& id) {
  return new ArticleList(manager, id);
}
