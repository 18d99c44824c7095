/*
 * Turns described articles into a DAT file of stored texts and an IDX file of records that point
 * into it, and records what a database tells its views. Each text is stored first, because its
 * record needs the head block it landed in; the index is written last, in one piece. Header line
 * and hash take the message-id from the same function, so the two agree.
 */
#include "tests/support/article_db_builder.h"

#include "foundation/hash_string.h"
#include "store/article_state.h"
#include "store/skip_re_prefixes.h"
#include "tests/support/article_db_fixture.h"
#include "tests/support/temp_dir.h"

std::string MessageIdOf(const TestArticle& article, std::size_t position) {
  return article.messageId.empty() ? "<" + std::to_string(position) + "@test>" : article.messageId;
}

std::string HeaderLineOf(const TestArticle& article, std::size_t position) {
  return article.subject + "\t" + article.author + "\t" + MessageIdOf(article, position) + "\t" +
         article.references;
}

void WriteArticleDatabase(std::uint32_t id, const std::vector<TestArticle>& articles) {
  const std::string dat = GetArticleDatName(id);
  std::vector<ArticleRec> records;
  for (std::size_t i = 0; i < articles.size(); ++i) {
    const TestArticle& a = articles[i];
    ArticleRec record = StoredArticle(dat, HeaderLineOf(a, i) + "\r\n", a.body);
    // A state of 0 or more wins, even over a body that contradicts it; a negative one is derived
    // from whether the body is empty.
    SetBodyState(record, a.bodyState >= 0 ? a.bodyState : a.body.empty() ? kBodyNone : kBodyStored);
    record.Flags |= a.flags;
    record.Links = a.links;
    record.Date = a.date;
    // Without a number of its own, the third article (i = 2) gets 102.
    record.Number = a.number ? a.number : static_cast<std::uint32_t>(100 + i);
    record.Lines = a.lines;
    record.IdHash = HashString(MessageIdOf(a, i).c_str());
    record.SubjectHash = HashString(SkipRePrefixes(a.subject.c_str()));
    record.ParentHash = a.parent.empty() ? 0 : HashString(a.parent.c_str());
    records.push_back(record);
  }
  ArticleFileHeader header;
  // The count includes the header record: three articles give 4, as many slots as IndexBytes lays
  // out.
  header.RecordCount = static_cast<std::uint32_t>(records.size() + 1);
  WriteWholeFile(GetArticleIdxName(id), IndexBytes(header, records));
}

// Attaching waits for the constructor body, when manager and recorder both exist; the destructor
// detaches while they still do.
RecordingOwner::RecordingOwner() : recorder(manager, *this) { AttachView(&recorder); }

RecordingOwner::~RecordingOwner() { DetachView(&recorder); }

void RecordingOwner::Recorder::Notify(WORD code, WORD detail, LPARAM value) {
  Notification n{code, detail, value, {}};
  if (code == kNotifyReindexed) {
    // Only under this code is value read as a pointer to the position map; the entries are copied
    // out during the call.
    const auto& map = *reinterpret_cast<const BigArray<long>*>(value);
    for (std::uint32_t i = 0; i < map.Count(); ++i) n.map.push_back(map[i]);
  }
  owner.notifications.push_back(n);
}
