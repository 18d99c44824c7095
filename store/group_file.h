// The group database document: every newsgroup and folder the program knows, with the few
// values the lists need without opening a group. It owns "GROUPS.IDX" and "GROUPS.DAT" while
// any view holds it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/set_n.h"
#include "store/cabinet_item.h"
#include "store/def_group_props.h"
#include "store/docmgr/doc_id.h"
#include "store/docmgr/doc_mgr.h"
#include "store/docmgr/document.h"
#include "store/group_index_file.h"
#include "store/group_name_file.h"
#include "store/group_rec.h"

class NewGroupsBuf;
class ProgressDlg;

class GroupFile : public Document {
 public:
  // A walk's function may change the record; answering false ends the walk at once.
  using RecordFunction = std::function<bool(GroupRec& record, LONG number)>;

  static constexpr std::uint16_t kMaxUnread = 65535;

  // Opens or creates both files in the home directory and converts a file of the earlier format.
  GroupFile();
  ~GroupFile() override;

  LONG GetCount() const { return index.GetCachedCount(); }
  bool IsValidRecord(LONG n) const { return n >= 0 && n < GetCount(); }
  CabinetItem GetItem(LONG n);
  bool ReadRecordAndName(LONG n, GroupRec& record, std::string& name);
  bool IsNewGroup(LONG n);
  bool IsSubscribedOrFolder(LONG n);
  bool IsFolder(LONG n);
  LONG FindGroup(const char* name, bool folder);
  DocId GetArticleListDocId(LONG n);
  std::uint32_t GetHighestArticle(LONG n);
  void SetHighestArticle(LONG n, std::uint32_t value);
  // The unread count (above 65535 stored as 65535) and whether articles are marked for
  // retrieval, which an article list sets together after each change: one read of the record.
  void SetCounts(LONG n, std::uint32_t unread, bool marked);
  int GetSortOrder(LONG n);
  void SetSortOrder(const SetN& records, int order);
  SetN GetSubscribedSet();
  SetN GetGroupsOfSet(const SetN& records);
  // Records whose names hold the pattern, ignoring case; repeated patterns come from a cache.
  SetN FindByPattern(const char* pattern);
  bool FindNextUnread(LONG n, LONG& found);
  void BuildUnreadSet();

  // Walks every record in chunks; with writeBack each completed chunk is written back whole.
  void ForEachRecord(const RecordFunction& function, bool writeBack);
  // Small sets (at most 100 members) are visited record by record; otherwise, and with no set,
  // every record is walked and the function tests membership itself.
  void ForEachInSet(const RecordFunction& function, const SetN* records, bool writeBack);

  // Seconds since 1970 GMT of the last full group list; 0 when forced or never fetched.
  std::int32_t GetGroupListDate(bool force);

  // After a rewrite has swapped new files in: the count, the pattern cache and the unread set
  // are taken afresh.
  void RefreshAfterRewrite();

  // Group and folder operations.
  void SetSubscribed(const SetN& records, bool flag);
  bool DeleteRecords(const SetN& records);
  bool IsFolderNameFree(const char* name) { return FindGroup(name, true) < 0; }
  LONG AddFolder(const char* name) { return StoreFolder(-1, name); }
  // -1 when record n is no folder.
  LONG RenameFolder(LONG n, const char* name) { return StoreFolder(n, name); }
  // Every record when records is null.
  void MarkGroupsRead(const SetN* records, bool flag);
  void RetrieveMarkedBodies();
  void EditGroupProps(const SetN& records);
  // The group's properties with the defaults filled in; the defaults when there is no such group.
  DefGroupProps GetGroupPropsByName(const char* name, bool folder);

  // Group list refresh: the names of a server's list merged into both files in one rewrite.
  // mode: what becomes of groups the list no longer names (0 keep, 1 keep when they hold
  // articles, 2 drop). Answers the number of names that were not known before.
  NewGroupsBuf* CreateNewGroupsBuf();
  LONG MergeGroupList(NewGroupsBuf& buffer, std::int32_t listDate, int mode, ProgressDlg* progress);

  // Purge and compaction of the groups' article databases (mode 0 every group, 1 the set).
  void PurgeGroups(int mode, const SetN* records, bool compactAfter);
  void CompactGroups(const SetN* records, bool ask);
  void CompactAll(bool ask) { CompactGroups(nullptr, ask); }

  // Replaces both files with the given names (CR LF lines in record order) and records, in an
  // order after which a crash at any moment leaves a pair that opens whole, old or new.
  void ReplaceFiles(const std::string& nameBytes, const std::vector<GroupRec>& records);
  // Finishes or undoes a replacement that a crash interrupted; run before the files open.
  static void RecoverFiles();
  // A rewrite that could not read every old record stops with this error before it writes.
  [[noreturn]] static void ThrowReadError();

  bool ReadRecord(LONG n, GroupRec& record);
  GroupIndexFile& GetIndexFile() { return index; }
  GroupNameFile& GetNameFile() { return names; }

 private:
  // Every record names a name that lies inside "GROUPS.DAT".
  bool FilesLookWhole();
  LONG StoreFolder(LONG n, const char* name);
  void WriteRecord(LONG n, const GroupRec& record);
  bool TestFlag(LONG n, std::uint32_t flag);

  GroupNameFile names;
  GroupIndexFile index;
  std::string pattern;
  bool patternCached = false;
  SetN patternResult;
  bool unreadBuilt = false;
  SetN unreadSet;
};

class GroupFileIndexEntry : public DocIndexEntry {
 public:
  GroupFileIndexEntry() : DocIndexEntry(kGroupFileDocKind) {}
  Document* CreateDocument(DocMgr& manager, const DocId& id) override;
};
