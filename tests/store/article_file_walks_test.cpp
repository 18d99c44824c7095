/*
 * Runs the thread builder and the sort keys over articles that are stored on disk rather than held
 * in memory. Records are written to an index, read back through ArticleFile and passed to
 * BuildThreads with a StoredArticleWalk, which supplies the older message-ids from the stored
 * header texts. This is how a reply finds its grandparent when its parent is missing.
 */
#include "store/article_file_walks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/hash_string.h"
#include "store/article_state.h"
#include "tests/support/article_db_builder.h"
#include "tests/support/article_db_fixture.h"
#include "tests/support/ini_fixture.h"

namespace {

// A stored article whose References header was given; its older message-ids live only in its
// header text line.
ArticleRec Stored(const std::string& dat, const char* id, const char* references, std::int32_t date) {
  char parsed[256];
  std::snprintf(parsed, sizeof parsed, "%s", references);
  char compact[kCompactReferencesSize];
  ParseReferences(parsed, compact, nullptr);
  ArticleRec record = StoredArticle(dat, std::string("Subject\tAuthor\t") + id + "\t" + compact + "\r\n");
  // Copied afresh, so that SetReferences sees the header as given, whatever the parsing above did
  // to the buffer.
  std::snprintf(parsed, sizeof parsed, "%s", references);
  SetReferences(record, parsed);
  record.IdHash = HashString(id);
  record.SubjectHash = HashString("Subject");
  record.Date = date;
  return record;
}

TEST(ArticleFileWalks, AStoredReplyWhoseParentIsGoneGoesUnderItsGrandparent) {
  IniFixture ini;
  const std::string dat = GetArticleDatName(7);
  std::vector<ArticleRec> stored = {
      Stored(dat, "<c>", "<a> <gone>", 300),
      Stored(dat, "<a>", "", 100),
      Stored(dat, "<b>", "<a>", 200),
  };
  // The copy keeps the references of the reply of date 200, so it still belongs under the root,
  // but has its own id and the latest date, which sorts it last.
  stored.push_back(stored[2]);
  stored.back().TextLength = 0;  // a header text that cannot be read
  stored.back().Date = 400;
  stored.back().IdHash = HashString("<unread>");
  ArticleFileHeader header;
  header.RecordCount = 5;
  WriteWholeFile(GetArticleIdxName(7), IndexBytes(header, stored));

  RecordingOwner owner;
  SetN waiting;
  ArticleFile file(owner, waiting, 7);
  BigArray<ArticleRec> records(5);
  // BuildThreads works on places from 1; positions in the file start at 0.
  for (long p = 0; p < 4; ++p) ASSERT_TRUE(file.ReadRecord(p, records[p + 1]));
  std::vector<std::uint32_t> q(5);
  BigArray<long> map(4, MapAllRemoved{});
  TriSet threads;
  StoredArticleWalk walk(file);
  BuildThreads(records, q.data(), 5, map, threads, walk, {true, false});
  // <a>, then its replies by date: <b>, <c> (through its older reference), <b>'s copy.
  EXPECT_EQ(records[1].IdHash, HashString("<a>"));
  EXPECT_EQ(records[2].IdHash, HashString("<b>"));
  EXPECT_EQ(records[3].IdHash, HashString("<c>"));
  // Depth 1 means directly under the root: the missing parent leaves no gap. The map agrees: old
  // position 0 is now 2, which is place 3.
  EXPECT_EQ(records[3].Links & kLinkDepthMask, 1 << kLinkDepthShift);
  EXPECT_EQ(map[0], 2);

  ArticleFileLines lines(file);
  EXPECT_EQ(SubjectSortKey(lines.ReadHeaderText(records[4])), "[Unable to read message]");
  EXPECT_EQ(AuthorSortKey(lines.ReadHeaderText(records[1])), "Author");
}

}  // namespace
