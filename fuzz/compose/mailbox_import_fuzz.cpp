// Unix mailboxes as other programs write them, imported into folders: the first input byte
// picks the options (X-Folder fields read, folders created, filing by the filters or into one
// folder), the rest is the mailbox. Nothing but a store error may stop the import, and every
// message it counts as stored lies in a folder with a body that reads to its end.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "compose/mailbox_importer.h"
#include "foundation/xerror.h"
#include "fuzz/fuzz_home.h"
#include "online/mail_router.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "toolkit/progress_dlg.h"

namespace {

constexpr DWORD kProgressDialog = 20708;

long StoredMessages(DocMgr& manager, GroupFile& groups) {
  long stored = 0;
  for (LONG n = 0; n < groups.GetCount(); ++n) {
    ArticleListView folder(manager, groups.GetArticleListDocId(n), true);
    for (long p = 0; p < static_cast<long>(folder->GetCount()); ++p) {
      std::unique_ptr<IStreamFile> body = folder->OpenBody(p);
      char buffer[4096];
      while (body->Read(buffer, sizeof buffer) > 0) {
      }
      ++stored;
    }
  }
  return stored;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome& home = FuzzHome::Get();
  home.Clear();
  if (size == 0) return 0;
  WriteFile(home.Path() + MailRouter::kFileName, "Subject 0 Lists\r\nlist\r\nX-Field-Unknown 0 Inbox\r\n\r\n");
  DocMgr manager;
  manager.RegisterDocType(new CabinetIndexEntry);
  manager.RegisterDocType(new GroupFileIndexEntry);
  manager.RegisterDocType(new ArticleListIndexEntry);
  SetRunDocMgr(&manager);
  {
    GroupFileView groups(manager);
    GroupFile& file = *groups.GetGroupFile();
    file.AddFolder("Inbox");
    const LONG lists = file.AddFolder("Lists");
    MailRouter router(manager);
    ImportOptions options;
    options.useXFolder = data[0] & 1;
    options.createFolders = data[0] & 2;
    options.fileMode = data[0] & 4 ? ImportOptions::kOneFolder : ImportOptions::kByFilters;
    options.folder = lists;
    const std::string box(AsText(data + 1, size - 1));
    std::istringstream in(box);
    MailboxImporter importer(manager, router, options);
    ProgressDlg progress(nullptr, kProgressDialog, true);
    progress.Create();
    try {
      importer.Import(in, static_cast<std::int64_t>(box.size()), progress);
    } catch (const XError&) {
      std::abort();  // the store has room: only the mailbox's text could have caused it
    }
    progress.Destroy();
    if (StoredMessages(manager, file) != importer.Counts().messages) std::abort();
  }
  SetRunDocMgr(nullptr);
  return 0;
}
