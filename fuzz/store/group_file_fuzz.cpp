// A group database opened from damaged bytes ("GROUPS.IDX" first in the input, then
// "GROUPS.DAT"): it opens with a clear error or reads every record and name, and a group list
// merged into it keeps the names it reads.
#include <cstdint>
#include <string>

#include "foundation/xerror.h"
#include "fuzz/fuzz_home.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "store/group_rec.h"
#include "store/new_groups_buf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome& home = FuzzHome::Get();
  home.Clear();
  const auto parts = InputParts(AsText(data, size), 2);
  WriteFile(home.Path() + "GROUPS.IDX", parts[0]);
  WriteFile(home.Path() + "GROUPS.DAT", parts[1]);
  DocMgr manager;
  manager.RegisterDocType(new GroupFileIndexEntry);
  try {
    GroupFileView view(manager);
    GroupFile& file = *view.GetGroupFile();
    for (LONG n = 0; n < file.GetCount(); ++n) {
      GroupRec record;
      std::string name;
      file.ReadRecordAndName(n, record, name);
      file.GetItem(n);
    }
    file.GetSubscribedSet();
    NewGroupsBuf buffer;
    buffer.AddListLine("comp.lang.c 900 3 y");
    file.MergeGroupList(buffer, 1000000, 1, nullptr);
  } catch (const XError&) {
  }
  return 0;
}
