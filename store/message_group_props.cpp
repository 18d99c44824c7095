#include "store/message_group_props.h"

#include <string>

#include "foundation/set_n.h"
#include "store/article_file.h"
#include "store/group_file_view.h"
#include "store/msg_fields.h"

namespace {

// The owner of a database opened only to read its properties: nothing is ever reported.
class PropsReader : public ArticleFileOwner {
 public:
  void StoreHighestArticle(std::uint32_t) override {}
};

std::string FirstGroupName(const std::string& newsgroups) {
  const auto start = newsgroups.find_first_not_of(" \t,");
  if (start == std::string::npos) return std::string();
  const auto end = newsgroups.find_first_of(" \t,", start);
  return newsgroups.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

DefGroupProps GetMessageGroupProps(const MsgFields& fields, DocMgr* manager) {
  DefGroupProps props = DefGroupProps::GetDefaults();
  std::string newsgroups;
  if (!manager || !fields.Get(kFieldNewsgroups, newsgroups)) return props;
  const std::string name = FirstGroupName(newsgroups);
  if (name.empty()) return props;
  GroupFileView groups(*manager);
  const LONG n = groups.GetGroupFile()->FindGroup(name.c_str(), false);
  if (n < 0) return props;
  const DocId list = groups.GetArticleListDocId(n);
  // An open group keeps its properties in its own document; reading the files beside it could
  // see a state it has not saved yet.
  if (manager->IsDocumentOpen(list) || !ArticleFileExists(static_cast<std::uint32_t>(list.name1))) return props;
  PropsReader owner;
  SetN waiting;
  ArticleFile file(owner, waiting, static_cast<std::uint32_t>(list.name1));
  return file.GetGroupProps(true);
}
