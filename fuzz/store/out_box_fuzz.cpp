// The outbox opened from damaged bytes ("outbox.idx" first in the input, then "outbox.dat"):
// it opens with a clear error or reads every row and stored message without a crash.
#include <cstdint>
#include <string>

#include "foundation/text_buf.h"
#include "foundation/xerror.h"
#include "fuzz/fuzz_home.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_file.h"
#include "store/msg_fields.h"
#include "store/out_box.h"
#include "store/out_box_view.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome& home = FuzzHome::Get();
  home.Clear();
  const auto parts = InputParts(AsText(data, size), 2);
  WriteFile(home.Path() + "outbox.idx", parts[0]);
  WriteFile(home.Path() + "outbox.dat", parts[1]);
  DocMgr manager;
  manager.RegisterDocType(new OutBoxIndexEntry);
  manager.RegisterDocType(new GroupFileIndexEntry);
  try {
    OutBoxView view(manager);
    OutBox& box = *view.GetOutBox();
    for (LONG i = 0; i < box.GetCount(); ++i) {
      box.ReadItem(i);
      MsgFields fields;
      TextBuf text;
      box.ReadMessage(i, fields, text);
    }
    DWORD total, used, needed;
    box.GetStats(total, used, needed);
  } catch (const XError&) {
  }
  return 0;
}
