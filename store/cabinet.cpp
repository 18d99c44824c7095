/*
 * Shows the records of the group file as numbered items. Requests come in with item numbers, are
 * translated to record numbers and forwarded to the group file; its notifications come back
 * through OnGroupFileNotify and reach the views as item numbers. The filtering cabinets keep an
 * ascending array of the record numbers that pass, which serves as the translation table in both
 * directions and must be updated before views are told of a change.
 */
#include "store/cabinet.h"

#include "foundation/big_array.h"
#include "foundation/resource_string.h"
#include "store/store_neighbours.h"

namespace {

enum : unsigned {
  kAllGroupsTitle = 4444,
  kNewGroupsTitle = 4445,
  kSubscribedTitle = 4446,
  kFoldersTitle = 4860,
};

}  // namespace

Cabinet::Cabinet(unsigned titleId, bool folder)
    : title(ResourceString(titleId)), folderFlag(folder ? 1 : 0) {}

GroupCabinet::GroupCabinet(DocMgr& manager, unsigned titleId, bool folder)
    : Cabinet(titleId, folder), GroupFileView(manager) {}

// An item out of range gives the null id, as GetItem gives an empty item, so callers need not
// check the index first.
DocId GroupCabinet::GetArticleListDocId(LONG item) {
  if (item < 0 || item >= GetCount()) return DocId::MakeNullArticleList();
  return GetGroupFile()->GetArticleListDocId(GetRecordIndex(item));
}

CabinetItem GroupCabinet::GetItem(LONG item) {
  if (item < 0 || item >= GetCount()) return CabinetItem{};
  return GetGroupFile()->GetItem(GetRecordIndex(item));
}

void GroupCabinet::SetSubscribed(const SetN& items, bool flag) {
  GetGroupFile()->SetSubscribed(ItemsToRecords(items), flag);
}

bool GroupCabinet::FindNext(const char* pattern, LONG start, LONG& found) {
  SetN items = RecordsToItems(GetGroupFile()->FindByPattern(pattern));
  SetNIter members(items);
  // The search begins at start itself and does not wrap round; a negative start means the
  // beginning. When nothing follows, found keeps its old value.
  members.Restart(static_cast<std::uint32_t>(std::max<LONG>(start, 0)));
  const long member = members++;
  if (member < 0) return false;
  found = static_cast<LONG>(member);
  return true;
}

bool GroupCabinet::DeleteItems(const SetN& items) {
  return GetGroupFile()->DeleteRecords(ItemsToRecords(items));
}

void GroupCabinet::StartTask(int kind, const SetN& items) {
  TaskMgrQueueNewArticlesTask(kind, GetGroupFile()->GetGroupsOfSet(ItemsToRecords(items)));
}

bool GroupCabinet::FindNextUnread(LONG item, LONG& found) {
  while (item < GetCount()) {
    LONG record = 0;
    if (!GetGroupFile()->FindNextUnread(GetRecordIndex(std::max<LONG>(item, 0)), record)) return false;
    // On a miss RecordToItem still moves item to the place where the record would stand, and the
    // search goes on from there. With records {2, 5, 9} and item 1, an unread record 7 is not
    // held, item becomes 2 and the next search starts at record 9.
    if (RecordToItem(record, item)) {
      found = item;
      return true;
    }
  }
  return false;
}

void GroupCabinet::MarkGroupsRead(const SetN* items, bool flag) {
  // Null is passed on as null; translating it would need a set to walk through.
  if (!items) {
    GetGroupFile()->MarkGroupsRead(nullptr, flag);
    return;
  }
  const SetN records = ItemsToRecords(*items);
  GetGroupFile()->MarkGroupsRead(&records, flag);
}

void GroupCabinet::PurgeItems(const SetN& items) {
  const SetN records = ItemsToRecords(items);
  GetGroupFile()->PurgeGroups(1, &records, true);
}

void GroupCabinet::EditGroupProps(const SetN& items) { GetGroupFile()->EditGroupProps(ItemsToRecords(items)); }

void GroupCabinet::SetSortOrder(const SetN& items, int order) {
  GetGroupFile()->SetSortOrder(ItemsToRecords(items), order);
}

int GroupCabinet::GetSortOrder(LONG item) {
  return IsValidIndex(item) ? GetGroupFile()->GetSortOrder(GetRecordIndex(item)) : 0;
}

// This method and the two highest-article methods below take a record number, not an item, so
// nothing is translated.
void GroupCabinet::SetCounts(LONG record, std::uint32_t unread, bool marked) {
  GetGroupFile()->SetCounts(record, unread, marked);
}

std::uint32_t GroupCabinet::GetHighestArticle(LONG record) {
  return GetGroupFile()->GetHighestArticle(record);
}

void GroupCabinet::SetHighestArticle(LONG record, std::uint32_t value) {
  GetGroupFile()->SetHighestArticle(record, value);
}

void GroupCabinet::OnGroupFileNotify(WORD code, WORD detail, LPARAM value) {
  NotifyViews(code, detail, value);
}

AllGroupCabinet::AllGroupCabinet(DocMgr& manager) : GroupCabinet(manager, kAllGroupsTitle, false) {}

LONG AllGroupCabinet::GetCount() { return GetGroupFile()->GetCount(); }

bool AllGroupCabinet::RecordToItem(LONG record, LONG& item) {
  item = record;
  return true;
}

// Binary search; the array must be ascending. On a miss, position is where the value would have to
// be inserted: 7 in {2, 5, 9} gives 2, and an empty array gives 0. FindNextUnread and
// OnGroupFileNotify depend on that result.
template <class Item>
bool Filter<Item>::Find(Item value, LONG& position) const {
  LONG low = 0, high = GetCount();
  while (low < high) {
    // Written this way so that the sum of two large indexes cannot overflow.
    const LONG mid = low + (high - low) / 2;
    const Item at = items[static_cast<std::size_t>(mid)];
    if (at == value) {
      position = mid;
      return true;
    }
    if (at < value) low = mid + 1;
    else high = mid;
  }
  position = low;
  return false;
}

// The body of Find is in this source file, so the instantiation here is what other sources link
// to.
template class Filter<GroupFilterItem>;

FilterGroupCabinet::FilterGroupCabinet(DocMgr& manager, unsigned titleId, bool folder)
    : GroupCabinet(manager, titleId, folder) {}

bool FilterGroupCabinet::RecordToItem(LONG record, LONG& item) {
  // Checked before the cast, which could otherwise turn such a number into that of another record.
  // The item still gets the insertion place, the start or the end.
  if (record < 0 || record >= Filter<GroupFilterItem>::kNone) {
    item = record < 0 ? 0 : GetCount();
    return false;
  }
  return items.Find(static_cast<GroupFilterItem>(record), item);
}

SetN FilterGroupCabinet::ItemsToRecords(const SetN& chosen) {
  // Sized by the group file and not by this cabinet, because its members are record numbers.
  SetN records(static_cast<std::uint32_t>(GetGroupFile()->GetCount()));
  SetNIter members(chosen);
  for (long item = members++; item >= 0 && item < GetCount(); item = members++)
    records.Set(items.At(item));
  return records;
}

SetN FilterGroupCabinet::RecordsToItems(const SetN& records) {
  SetN result(static_cast<std::uint32_t>(GetCount()));
  SetNIter members(records);
  for (long record = members++; record >= 0; record = members++) {
    LONG item = 0;
    // Records that the filter does not hold are dropped from the result.
    if (RecordToItem(record, item)) result.Set(static_cast<std::uint32_t>(item));
  }
  return result;
}

bool FilterGroupCabinet::PassesFilter(LONG record) {
  GroupRec stored;
  std::string name;
  return GetGroupFile()->IsValidRecord(record) &&
         GetGroupFile()->ReadRecordAndName(record, stored, name) && Passes(stored);
}

// Records must arrive in ascending order, since they are appended as they come and Find relies on
// the order.
void FilterGroupCabinet::CollectRecords(Filter<GroupFilterItem>& array) {
  array.Reset(GetGroupFile()->GetCount());
  GetGroupFile()->ForEachRecord(
      [&](GroupRec& record, LONG n) {
        if (Passes(record)) array.Append(static_cast<GroupFilterItem>(n));
        return true;
      },
      false);
}

void FilterGroupCabinet::OnGroupFileNotify(WORD code, WORD detail, LPARAM value) {
  if (code == kNotifyItemChanged) {
    const LONG record = static_cast<LONG>(value);
    // The stored record is read afresh, while the array still reflects the state before the
    // change; comparing the two tells whether the group stays, leaves, enters or remains outside.
    const bool passes = PassesFilter(record);
    LONG item = 0;
    const bool held = RecordToItem(record, item);
    // Taken before the array changes, because the maps below are indexed by the old items.
    const std::uint32_t count = static_cast<std::uint32_t>(GetCount());
    if (held && passes) {
      NotifyViews(code, detail, item);
    } else if (held) {
      items.RemoveAt(item);
      BigArray<long> map(count, MapRemoved{static_cast<std::uint32_t>(item), 1});
      NotifyViews(kNotifyReindexed, 0, reinterpret_cast<LPARAM>(&map));
    } else if (passes) {
      // The failed lookup left the insertion place in item, which keeps the array ascending:
      // record 7 goes into {2, 5, 9} at item 2, and the old item 2 becomes 3.
      items.InsertAt(item, static_cast<GroupFilterItem>(record));
      BigArray<long> map(count, MapInserted{static_cast<std::uint32_t>(item), 1});
      NotifyViews(kNotifyReindexed, 0, reinterpret_cast<LPARAM>(&map));
    }
    return;
  }
  if (code == kNotifyReindexed) {
    const auto& recordMap = *reinterpret_cast<const BigArray<long>*>(value);
    const LONG count = GetCount();
    // The old array is copied before it is rebuilt, as it alone tells which record each item stood
    // for.
    Filter<GroupFilterItem> old = items;
    CollectRecords(items);
    BigArray<long> map(static_cast<std::uint32_t>(count), MapAllRemoved{});
    for (LONG i = 0; i < count; ++i) {
      // Goes from old item to old record, to new record, to new item. A record that was removed or
      // no longer passes leaves its entry marked as removed.
      const long record = recordMap.At(old.At(i));
      LONG item = 0;
      if (record >= 0 && RecordToItem(record, item)) map.Set(static_cast<std::uint32_t>(i), item);
    }
    NotifyViews(kNotifyReindexed, detail, reinterpret_cast<LPARAM>(&map));
    return;
  }
  NotifyViews(code, detail, value);
}

SubscribedGroupCabinet::SubscribedGroupCabinet(DocMgr& manager)
    : FilterGroupCabinet(manager, kSubscribedTitle, false) {
  // Filled here and not in the base constructor, where a virtual call could not yet reach this
  // class's Passes. The other filtering cabinets do the same.
  FillArray();
}

bool SubscribedGroupCabinet::Passes(const GroupRec& record) const {
  return record.Has(kGroupSubscribed | kGroupFolder);
}

NewGroupCabinet::NewGroupCabinet(DocMgr& manager) : FilterGroupCabinet(manager, kNewGroupsTitle, false) {
  FillArray();
}

bool NewGroupCabinet::Passes(const GroupRec& record) const { return record.Has(kGroupNew); }

FolderCabinet::FolderCabinet(DocMgr& manager) : FilterGroupCabinet(manager, kFoldersTitle, true) {
  FillArray();
}

bool FolderCabinet::Passes(const GroupRec& record) const { return record.Has(kGroupFolder); }

// The caller receives the new document as a bare pointer, and null for a number that names no
// cabinet.
Document* CabinetIndexEntry::CreateDocument(DocMgr& manager, const DocId& id) {
  switch (id.name0) {
    case 0: return new AllGroupCabinet(manager);
    case 1: return new SubscribedGroupCabinet(manager);
    case 2: return new NewGroupCabinet(manager);
    case 3: return new FolderCabinet(manager);
    default: return nullptr;
  }
}
