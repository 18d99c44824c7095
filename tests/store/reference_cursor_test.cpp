/*
 * Stores four records that keep their references in different ways and walks each with a
 * ReferenceCursor. The compact form and the raw header text must give the same hashes, nearest
 * ancestor first. A hash of 0 ends the walk.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/hash_string.h"
#include "store/article_file.h"
#include "store/article_state.h"
#include "store/reference_cursor.h"
#include "tests/support/article_db_builder.h"
#include "tests/support/article_db_fixture.h"
#include "tests/support/ini_fixture.h"

namespace {

// Current gives the first hash before Next is ever called. The guard stops after 60 further steps,
// so a cursor that never reaches 0 fails the comparison instead of hanging the test.
std::vector<std::uint32_t> Walk(ArticleFile& file, const ArticleRec& record) {
  ReferenceCursor cursor(file, record);
  std::vector<std::uint32_t> hashes{cursor.Current()};
  for (int guard = 0; guard < 60 && hashes.back() != 0; ++guard) hashes.push_back(cursor.Next());
  return hashes;
}

}  // namespace

TEST(ReferenceCursor, WalksBothStoredFormsNearestFirst) {
  IniFixture ini;
  const std::string dat = GetArticleDatName(5);
  char references[] = "<a@x> <b@x> <c@x>";
  char compact[kCompactReferencesSize];
  ParseReferences(references, compact, nullptr);

  std::vector<ArticleRec> records = {
      StoredArticle(dat, std::string("S\tA\t<d@x>\t") + compact + "\r\n"),
      StoredArticle(dat, "S\tA\t<d@x>\t<a@x> <b@x> <c@x>\r\n"),
      StoredArticle(dat, "S\tA\t<d@x>\t\r\n"),
      StoredArticle(dat, "S\tA\t<d@x>\t\r\n"),
  };
  for (int i = 0; i < 2; ++i) {
    records[i].ParentHash = HashString("<c@x>");
    records[i].Flags |= kArticleManyReferences;
  }
  // This record has a parent hash but not the many-references flag; the fourth has neither, so its
  // walk is a single 0.
  records[2].ParentHash = HashString("<c@x>");
  ArticleFileHeader header;
  // One more than the four records written.
  header.RecordCount = 5;
  WriteWholeFile(GetArticleIdxName(5), IndexBytes(header, records));

  RecordingOwner owner;
  SetN waiting;
  ArticleFile file(owner, waiting, 5);
  const std::vector<std::uint32_t> full = {HashString("<c@x>"), HashString("<b@x>"),
                                           HashString("<a@x>"), 0};
  EXPECT_EQ(Walk(file, records[0]), full) << "compact form";
  EXPECT_EQ(Walk(file, records[1]), full) << "raw References header of an older version";
  EXPECT_EQ(Walk(file, records[2]), (std::vector<std::uint32_t>{HashString("<c@x>"), 0}))
      << "one message-id: the parent alone";
  EXPECT_EQ(Walk(file, records[3]), std::vector<std::uint32_t>{0});
}
