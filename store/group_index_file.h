// "GROUPS.IDX": the group records, groups before folders, each part in name order.
#pragma once

#include "foundation/file_array.h"
#include "store/group_name_file.h"
#include "store/group_rec.h"

// What a name search looks for: a name in a group or in a folder.
struct GroupSearchKey {
  const char* name;
  bool folder;
};

class GroupIndexFile : public FileArray<GroupRec, GroupSearchKey> {
 public:
  GroupIndexFile(const std::string& fileName, GroupNameFile& names)
      : FileArray(fileName), names(&names) {}

  // Folders sort after groups; within each part names go by the system's collation.
  int Compare(const GroupRec& record, const GroupSearchKey& key) const override;

  // True and the record number when found; otherwise false and the insertion point.
  bool FindByName(const char* name, bool folder, LONG& position) {
    return Find(GroupSearchKey{name, folder}, position);
  }

  LONG GetCachedCount() const { return cachedCount; }
  void RefreshCount() { cachedCount = GetCount(); }

 private:
  GroupNameFile* names;
  LONG cachedCount = 0;
};
