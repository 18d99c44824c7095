// Cabinets: the all-groups, subscribed, new-groups and folder lists of the group database as
// numbered items. A cabinet turns its item numbers into group-file record numbers, forwards
// each operation to the group file and passes the group file's notifications on in item numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/set_n.h"
#include "store/cabinet_item.h"
#include "store/docmgr/doc_mgr.h"
#include "store/docmgr/document.h"
#include "store/group_file_view.h"

class Cabinet : public Document {
 public:
  Cabinet(unsigned titleId, bool folder);
  const std::string& GetTitle() const { return title; }
  bool IsFolderCabinet() const { return folderFlag != 0; }
  virtual LONG GetCount() = 0;
  bool IsValidIndex(LONG item) { return item >= 0 && item < GetCount(); }

 private:
  std::string title;
  std::uint16_t folderFlag;
};

class GroupCabinet : public Cabinet, public GroupFileView {
 public:
  GroupCabinet(DocMgr& manager, unsigned titleId, bool folder);

  DocId GetArticleListDocId(LONG item);
  CabinetItem GetItem(LONG item);
  // The record of an item; -1 (or 0xFFFF in a filtered cabinet) outside the list.
  virtual LONG GetRecordIndex(LONG item) = 0;
  // True with the item of the record; false with the item where it would be inserted.
  virtual bool RecordToItem(LONG record, LONG& item) = 0;
  virtual SetN ItemsToRecords(const SetN& items) = 0;
  virtual SetN RecordsToItems(const SetN& records) = 0;

  void SetSubscribed(const SetN& items, bool flag);
  bool FindNext(const char* pattern, LONG start, LONG& found);
  bool DeleteItems(const SetN& items);
  void StartTask(int kind, const SetN& items);
  bool FindNextUnread(LONG item, LONG& found);
  void MarkGroupsRead(const SetN* items, bool flag);
  void PurgeItems(const SetN& items);
  void EditGroupProps(const SetN& items);
  void SetSortOrder(const SetN& items, int order);
  int GetSortOrder(LONG item);

  // These take group-file record numbers: article lists know their group by record.
  void SetCounts(LONG record, std::uint32_t unread, bool marked);
  std::uint32_t GetHighestArticle(LONG record);
  void SetHighestArticle(LONG record, std::uint32_t value);

  virtual void OnGroupFileNotify(WORD code, WORD detail, LPARAM value);

 private:
  void Notify(WORD code, WORD detail, LPARAM value) override { OnGroupFileNotify(code, detail, value); }
};

class AllGroupCabinet : public GroupCabinet {
 public:
  explicit AllGroupCabinet(DocMgr& manager);
  LONG GetCount() override;
  LONG GetRecordIndex(LONG item) override { return item; }
  bool RecordToItem(LONG record, LONG& item) override;
  SetN ItemsToRecords(const SetN& items) override { return items; }
  SetN RecordsToItems(const SetN& records) override { return records; }
};

// Record numbers in ascending order, 16 bits each.
using GroupFilterItem = std::uint16_t;

template <class Item>
class Filter {
 public:
  static constexpr Item kNone = static_cast<Item>(-1);
  LONG GetCount() const { return static_cast<LONG>(items.size()); }
  Item At(LONG i) const { return i < 0 || i >= GetCount() ? kNone : items[static_cast<std::size_t>(i)]; }
  // Binary search; when not found, position is the insertion point.
  bool Find(Item value, LONG& position) const;
  void InsertAt(LONG i, Item value) { items.insert(items.begin() + i, value); }
  void RemoveAt(LONG i) { items.erase(items.begin() + i); }
  void Reset(LONG capacity) {
    items.clear();
    items.reserve(static_cast<std::size_t>(capacity));
  }
  void Append(Item value) { items.push_back(value); }

 private:
  std::vector<Item> items;
};

class FilterGroupCabinet : public GroupCabinet {
 public:
  FilterGroupCabinet(DocMgr& manager, unsigned titleId, bool folder);
  LONG GetCount() override { return items.GetCount(); }
  LONG GetRecordIndex(LONG item) override { return items.At(item); }
  bool RecordToItem(LONG record, LONG& item) override;
  SetN ItemsToRecords(const SetN& items) override;
  SetN RecordsToItems(const SetN& records) override;
  void OnGroupFileNotify(WORD code, WORD detail, LPARAM value) override;

  // 0 for a record outside the file.
  bool PassesFilter(LONG record);
  virtual bool Passes(const GroupRec& record) const = 0;
  void CollectRecords(Filter<GroupFilterItem>& array);

 protected:
  // Derived constructors call it: the filter test is theirs.
  void FillArray() { CollectRecords(items); }

 private:
  Filter<GroupFilterItem> items;
};

class SubscribedGroupCabinet : public FilterGroupCabinet {
 public:
  explicit SubscribedGroupCabinet(DocMgr& manager);
  bool Passes(const GroupRec& record) const override;
};

class NewGroupCabinet : public FilterGroupCabinet {
 public:
  explicit NewGroupCabinet(DocMgr& manager);
  bool Passes(const GroupRec& record) const override;
};

class FolderCabinet : public FilterGroupCabinet {
 public:
  explicit FolderCabinet(DocMgr& manager);
  bool Passes(const GroupRec& record) const override;
};

class CabinetIndexEntry : public DocIndexEntry {
 public:
  CabinetIndexEntry() : DocIndexEntry(kCabinetDocKind) {}
  // Nothing for a name0 outside 0 to 3.
  Document* CreateDocument(DocMgr& manager, const DocId& id) override;
};
