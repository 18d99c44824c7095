// "MAILFILT.DAT" from damaged bytes: the router reads whatever filters it can, always ends with
// the catch-all, routes a message, and what it writes reads back as it was written.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/xerror.h"
#include "fuzz/fuzz_home.h"
#include "online/mail_router.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_file.h"
#include "store/msg_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome& home = FuzzHome::Get();
  home.Clear();
  WriteFile(home.Path() + MailRouter::kFileName, AsText(data, size));
  DocMgr manager;
  manager.RegisterDocType(new GroupFileIndexEntry);
  try {
    MailRouter router(manager);
    if (router.Filters().empty()) std::abort();
    MsgFields fields;
    fields.Set(kFieldFrom, "Ann <ann@example.org>");
    fields.Set(kFieldSubject, "Hello");
    router.Route(fields);
    router.SaveFilters();
    MailRouter saved(manager);
    saved.SaveFilters();
    MailRouter again(manager);
    if (again.Filters().size() != saved.Filters().size()) std::abort();
  } catch (const XError&) {
  }
  return 0;
}
