// The view through which all other code reaches the group database.
#pragma once

#include "foundation/set_n.h"
#include "store/docmgr/view.h"
#include "store/group_file.h"

class GroupFileView : public View {
 public:
  explicit GroupFileView(DocMgr& manager);

  // Gives direct access to the document for operations that have no forwarding method here.
  GroupFile* GetGroupFile() const { return groupFile; }
  bool IsEmpty() const { return groupFile->GetCount() == 0; }
  DocId GetArticleListDocId(LONG n) const { return groupFile->GetArticleListDocId(n); }
  SetN GetSubscribedSet() const { return groupFile->GetSubscribedSet(); }
  std::int32_t GetGroupListDate(bool force) const { return groupFile->GetGroupListDate(force); }
  NewGroupsBuf* CreateNewGroupsBuf() const { return groupFile->CreateNewGroupsBuf(); }
  LONG MergeGroupList(NewGroupsBuf& buffer, std::int32_t listDate, int mode, ProgressDlg* progress) const {
    return groupFile->MergeGroupList(buffer, listDate, mode, progress);
  }
  DefGroupProps GetGroupPropsByName(const char* name, bool folder) const {
    return groupFile->GetGroupPropsByName(name, folder);
  }
  void RetrieveMarkedBodies() const { groupFile->RetrieveMarkedBodies(); }
  // Mode 0 never looks at the set, so null is allowed.
  void PurgeAll(bool compactAfter) const { groupFile->PurgeGroups(0, nullptr, compactAfter); }
  void PurgeSubscribed() const {
    // Held in a local because its address is passed on, through the purge and into the compaction
    // that may follow, and must stay valid throughout.
    const SetN subscribed = GetSubscribedSet();
    groupFile->PurgeGroups(1, &subscribed, true);
  }
  void Compact(bool ask) const { groupFile->CompactAll(ask); }

 private:
  // Fetched once in the constructor and used without a null check by the methods that forward to
  // it.
  GroupFile* groupFile;
};
