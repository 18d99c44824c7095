/*
 * Builds document identities and compares them. Each factory starts from a zeroed id and puts what
 * tells documents apart into the names and the rest into the arguments, which equality ignores.
 * Article and list identities convert into each other, and ArticleRange relies on this to compare
 * lists.
 */
#include "store/docmgr/doc_id.h"

namespace {

// The article identity keeps only 16 bits of these list values, sign-extended.
std::int32_t Widen16(std::int32_t value) { return static_cast<std::int16_t>(value); }

DocId Make(std::uint16_t kind) {
  DocId id;
  id.kind = kind;
  return id;
}

}  // namespace

bool DocId::operator==(const DocId& other) const {
  return kind == other.kind && name0 == other.name0 && name1 == other.name1 &&
         name2 == other.name2;
}

// The -1 in name1 keeps cabinet 0 different from the list cabinet, whose names are all 0.
DocId DocId::MakeCabinet(std::int32_t n) {
  DocId id = Make(kCabinetDocKind);
  id.name0 = n;
  id.name1 = -1;
  return id;
}

DocId DocId::MakeListCabinet() { return Make(kCabinetDocKind); }

DocId DocId::MakeGroupFile() { return Make(kGroupFileDocKind); }

// Only id enters the identity: lists that differ just in folder or record compare equal.
DocId DocId::MakeArticleList(std::int32_t folder, std::int32_t id, std::int32_t record) {
  DocId doc = Make(kArticleListDocKind);
  doc.name1 = id;
  doc.arg0 = folder;
  doc.arg1 = record;
  return doc;
}

DocId DocId::MakeNullArticleList() { return MakeArticleList(0, 0, -1); }

DocId DocId::MakeArticle(const DocId& list, std::int32_t record, std::int32_t article,
                         std::int32_t position) {
  DocId doc = Make(kArticleDocKind);
  // Narrowing changes large values: 40000 becomes -25536.
  doc.name0 = Widen16(list.name0);
  doc.name1 = list.name1;
  doc.name2 = article;
  doc.arg0 = Widen16(list.arg0);
  doc.arg1 = record;
  doc.arg2 = position;
  return doc;
}

DocId DocId::MakeNullArticle() { return MakeArticle(MakeNullArticleList(), -1, 0, -1); }

DocId DocId::MakeArticleListOf(const DocId& article) {
  DocId doc = Make(kArticleListDocKind);
  doc.name0 = Widen16(article.name0);
  doc.name1 = article.name1;
  doc.arg0 = Widen16(article.arg0);
  doc.arg1 = article.arg1;
  return doc;
}

DocId DocId::MakeTaskMgr() { return Make(kTaskMgrDocKind); }

DocId DocId::MakeOutBox() { return Make(kOutBoxDocKind); }

// Only the first position of other is tested, not its count. A range at 10 with count 3 contains
// 10 to 12, and a count of 0 contains nothing. The 64-bit sum cannot overflow near the largest
// position.
bool ArticleRange::Contains(const ArticleRange& other) const {
  if (!(DocId::MakeArticleListOf(id) == DocId::MakeArticleListOf(other.id))) return false;
  const std::int64_t first = id.arg2;
  return other.id.arg2 >= first && other.id.arg2 < first + count;
}
