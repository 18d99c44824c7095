// The view through which all other code reaches the group database.
#pragma once

#include "foundation/set_n.h"
#include "store/docmgr/view.h"
#include "store/group_file.h"

class GroupFileView : public View {
 public:
  explicit GroupFileView(DocMgr& manager);

  GroupFile* GetGroupFile() const { return groupFile; }
  bool IsEmpty() const { return groupFile->GetCount() == 0; }
  DocId GetArticleListDocId(LONG n) const { return groupFile->GetArticleListDocId(n); }
  SetN GetSubscribedSet() const { return groupFile->GetSubscribedSet(); }
  std::int32_t GetGroupListDate(bool force) const { return groupFile->GetGroupListDate(force); }

 private:
  GroupFile* groupFile;
};
