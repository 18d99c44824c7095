// Other news readers' group lists (a newsrc file, or news.ini when the first input byte is
// odd) merged into a fresh group database: every line whose group the database can take is a
// group of the database afterwards, and a name it cannot take is never stored.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "config/reader_files.h"
#include "config/setup_dlg.h"
#include "foundation/xerror.h"
#include "fuzz/fuzz_home.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "store/new_groups_buf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome& home = FuzzHome::Get();
  home.Clear();
  if (size == 0) return 0;
  const bool newsIni = data[0] & 1;
  const char* marks = newsIni ? "YyNn" : ":!";
  const char* subscribed = newsIni ? "Yy" : ":";
  const std::string text(AsText(data + 1, size - 1));
  DocMgr manager;
  manager.RegisterDocType(new GroupFileIndexEntry);
  try {
    GroupFileView groups(manager);
    std::unique_ptr<NewGroupsBuf> buffer(groups.CreateNewGroupsBuf());
    std::istringstream in(text);
    const GroupLineCounts counts =
        SetupDlg::ParseGroupLines(nullptr, in, static_cast<LONG>(text.size()), newsIni, marks, subscribed, *buffer);
    groups.MergeGroupList(*buffer, 1000000, 0, nullptr);
    GroupFile& file = *groups.GetGroupFile();
    if (static_cast<unsigned long>(file.GetCount()) > counts.added) std::abort();
    for (LONG n = 0; n < file.GetCount(); ++n)
      if (!IsGoodGroupName(file.GetItem(n).name)) std::abort();
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      GroupLine group;
      if (ParseGroupLine(line, newsIni, marks, subscribed, group) && IsGoodGroupName(group.name) &&
          group.name.size() <= 255 && file.FindGroup(group.name.c_str(), false) < 0)
        std::abort();
    }
  } catch (const XError&) {
    std::abort();  // the database has room and the names were checked
  }
  return 0;
}
