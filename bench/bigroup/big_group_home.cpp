/*
 * Builds a home directory with two stored groups, so that a run starts on articles already on
 * disk. FillBigGroupHome writes the settings first, then merges both names into the group file,
 * because FillGroup looks its group up there. FillGroup turns overview lines into a saved article
 * list and, when asked, adds bodies made by BodyOf. Both groups draw on one generated overview, of
 * which the small group takes the start.
 */
#include "bench/bigroup/big_group_home.h"

#include <memory>
#include <vector>

#include "bench/common/overview_data.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "store/new_articles_buf.h"
#include "store/new_groups_buf.h"
#include "store/retrieval_range.h"

namespace {

constexpr int kBodyEvery = 4;

// Text after the last tab is dropped, so a line needs at least five tabs for fields[4] to exist.
std::string BodyOf(const std::string& overviewLine, std::uint32_t n) {
  // The header fields of the overview line come back as the article's own header.
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = overviewLine.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(overviewLine.substr(start, tab - start));
  std::string text = "Newsgroups: " + std::string(kBigGroup) + "\r\nSubject: " + fields[1] + "\r\nFrom: " + fields[2] +
                     "\r\nDate: " + fields[3] + "\r\nMessage-ID: " + fields[4] + "\r\n\r\n";
  // The length follows the article number, from 10 to 69 lines: 480001 % 60 is 1, which gives 11.
  const unsigned lines = 10 + n % 60;
  for (unsigned i = 0; i < lines; ++i)
    text += (i % 7 == 0 ? "> " : "") + std::string("line ") + std::to_string(i) +
            " of an article about the driver problem with the new release under linux\r\n";
  return text;
}

void FillGroup(DocMgr& docs, GroupFileView& groups, const char* name, const std::vector<std::string>& overview,
               bool bodies) {
  const LONG record = groups.GetGroupFile()->FindGroup(name, false);
  ArticleListView list(docs, groups.GetArticleListDocId(record), true);
  const auto count = static_cast<std::uint32_t>(overview.size());
  const std::uint32_t first = bench_data::kFirstNumber;
  std::unique_ptr<NewArticlesBuf> buffer = list->CreateNewArticlesBuf(kRetrieveAll, count, first, first + count - 1);
  // The buffer is handed writable copies, so overview keeps its tabs for BodyOf below.
  std::vector<std::string> lines = overview;
  for (std::string& line : lines) buffer->AddXoverLine(line.data());
  list->MergeNewArticles(*buffer, true);
  if (bodies) {
    for (long p = 0; p < static_cast<long>(list->GetCount()); p += kBodyEvery) {
      std::unique_ptr<OStreamFile> writer = list->OpenBodyWriter(p);
      std::uint16_t lineCount = 0;
      const std::uint32_t number = list->GetNumberAndLines(p, lineCount);
      // The overview entry is found by article number, not by p, so it fits whatever order the
      // merge gave the list: number 480005 is entry 4.
      const std::string text = BodyOf(overview[number - first], number);
      writer->Write(text.data(), static_cast<unsigned>(text.size()));
      list->FinishBodyWrite(p, std::move(writer));
    }
  }
  list->UpdateCabinetCounts();
  list.Save();
}

}  // namespace

void FillBigGroupHome() {
  // Set up already, with a news server on this machine's port 9, where nobody answers.
  SetStringParam(Setting::ServersNewsServer, "127.0.0.1");
  SetIntParam(Setting::ServersNNTPPort, 9);
  SetStringParam(Setting::ServersMailServer, "127.0.0.1");
  SetStringParam(Setting::ProfileEMailAddress, "reader@example.net");
  // A message without its body stays unfetched when chosen, rather than going online.
  SetIntParam(Setting::OnlineAutoView, 2);
  FlushSettings();
  DocMgr docs;
  // The document types are registered before the first view asks docs for a document.
  docs.RegisterDocType(new CabinetIndexEntry);
  docs.RegisterDocType(new GroupFileIndexEntry);
  docs.RegisterDocType(new ArticleListIndexEntry);
  GroupFileView groups(docs);
  std::unique_ptr<NewGroupsBuf> names(groups.GetGroupFile()->CreateNewGroupsBuf());
  names->AddGroup(kBigGroup, true, 0);
  names->AddGroup(kSmallGroup, true, 0);
  groups.GetGroupFile()->MergeGroupList(*names, 0, 0, nullptr);
  // A database holds at most 31,999 articles beside its header record.
  std::vector<std::string> overview = bench_data::MakeOverview(bench_data::kArticles - 1);
  FillGroup(docs, groups, kBigGroup, overview, true);
  // Keeps articles 480001 to 480200, which therefore appear in both groups.
  overview.resize(200);
  FillGroup(docs, groups, kSmallGroup, overview, false);
}
