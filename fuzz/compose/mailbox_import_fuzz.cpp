// Unix mailboxes as other programs write them, imported into folders: the first input byte
// picks the options (X-Folder fields read, folders created, filing by the filters or into one
// folder), the rest is the mailbox. Nothing but a store error may stop the import, every
// message it counts as stored lies in a folder with a body that reads to its end, and the
// inbox saved as a mailbox imports again as the same texts.
#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "compose/mailbox_importer.h"
#include "compose/save_messages_as.h"
#include "foundation/set_n.h"
#include "foundation/xerror.h"
#include "fuzz/fuzz_home.h"
#include "online/mail_router.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "tests/support/stream_text.h"
#include "toolkit/progress_dlg.h"

namespace {

constexpr DWORD kProgressDialog = 20708;

std::vector<std::string> Texts(DocMgr& manager, GroupFile& groups, LONG folder) {
  ArticleListView list(manager, groups.GetArticleListDocId(folder), true);
  std::vector<std::string> texts;
  for (long p = 0; p < static_cast<long>(list->GetCount()); ++p) {
    texts.push_back(ReadStreamText(*list->OpenBody(p)));
  }
  return texts;
}

void Import(DocMgr& manager, const MailRouter& router, const ImportOptions& options, const std::string& box,
            ImportCounts& counts) {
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
  counts = importer.Counts();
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
    ImportCounts counts;
    Import(manager, router, options, std::string(AsText(data + 1, size - 1)), counts);
    long stored = 0;
    for (LONG n = 0; n < file.GetCount(); ++n) stored += static_cast<long>(Texts(manager, file, n).size());
    if (stored != counts.messages) std::abort();

    const LONG inbox = file.FindGroup("Inbox", true);
    std::vector<std::string> texts = Texts(manager, file, inbox);
    // An X-Folder field that a message's text starts with is the note of a mailbox's writer,
    // which the import leaves out; such a text cannot come back whole.
    const bool startsWithXFolder = std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
      return strncasecmp(text.c_str(), "X-Folder:", 9) == 0;
    });
    if (!texts.empty() && !startsWithXFolder && file.FindGroup("Round Trip", true) < 0) {
      SaveFormat format;
      format.separator = SaveFormat::kMailbox;
      format.fields = SaveFormat::kAllFields;
      SetN all;
      for (std::size_t i = 0; i < texts.size(); ++i) all.Set(static_cast<std::uint32_t>(i));
      const std::string path = home.Path() + "saved.mbox";
      ArticleListView list(manager, file.GetArticleListDocId(inbox), true);
      if (!SaveMessagesToFile(*list.GetList(), all, format, path)) std::abort();
      const LONG again = file.AddFolder("Round Trip");
      ImportOptions into;
      into.useXFolder = false;
      into.fileMode = ImportOptions::kOneFolder;
      into.folder = again;
      // A message that ended inside its header comes back with the empty line that ends it.
      for (std::string& text : texts)
        if (text.rfind("\r\n", 0) != 0 && text.find("\r\n\r\n") == std::string::npos) text += "\r\n";
      std::ifstream saved(path, std::ios::binary);
      std::ostringstream box;
      box << saved.rdbuf();
      Import(manager, router, into, box.str(), counts);
      if (Texts(manager, file, file.FindGroup("Round Trip", true)) != texts) std::abort();
    }
  }
  SetRunDocMgr(nullptr);
  return 0;
}
