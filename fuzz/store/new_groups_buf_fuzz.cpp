// Group lists as servers send them ("LIST" and "NEWGROUPS" replies), collected and merged into
// a group database three times, once in each mode of dealing with groups the list leaves out.
#include <cstdint>
#include <string>

#include "foundation/xerror.h"
#include "fuzz/fuzz_home.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "store/new_groups_buf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome::Get().Clear();
  DocMgr manager;
  manager.RegisterDocType(new GroupFileIndexEntry);
  try {
    for (int mode = 0; mode < 3; ++mode) {
      NewGroupsBuf buffer;
      for (const std::string& line : InputLines(AsText(data, size))) buffer.AddListLine(line.c_str());
      GroupFileView view(manager);
      view.GetGroupFile()->MergeGroupList(buffer, 1000000 + mode, mode, nullptr);
    }
  } catch (const XError&) {
  }
  return 0;
}
