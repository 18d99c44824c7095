// Multipart binary files found from their subjects: keys, sections, the outward scan over the
// list, what a scan sums up and the work order it fills.
#include "compose/attach_map.h"

#include <gtest/gtest.h>

#include <optional>

#include "store/article_rec.h"
#include "store/group_file_view.h"
#include "tests/support/article_db_fixture.h"
#include "tests/support/group_db_fixture.h"

namespace {

using Info = RetrieveFilesInfo;
// Each test writes a small article list, selects some positions in it and lets a scan gather the
// other sections of the selected files. The scan's sums are checked first, then the work order
// that FillInfo builds from the same scanned map, so Fill has to follow Scan. An entry in that
// order is a list position with flag bits ORed in, or this constant where a decoded file lacks a
// section.
constexpr std::uint32_t kMissing = Info::kMissingPart;

TestArticle Part(const std::string& subject, const char* body = "") {
  TestArticle article;
  article.subject = subject;
  article.body = body;
  return article;
}

// Body state 2 marks a section whose body can no longer be had, so it cannot complete a file
// although its subject is still listed.
TestArticle Gone(const std::string& subject) {
  TestArticle article = Part(subject);
  article.bodyState = 2;
  return article;
}

// The flag and the stored X-Attachment line go together: they make the article one whose file has
// already been decoded.
TestArticle Decoded(const std::string& subject) {
  TestArticle article = Part(subject, "X-Attachment: /attachments/file\r\n");
  article.flags = kArticleAttachmentDecoded;
  return article;
}

class AttachMapTest : public GroupDbTest {
 protected:
  // The files are written before the views open them. The map is built on the group view's list
  // id, so the view is replaced first; a caller that already has a map resets it before calling
  // again.
  AttachMap& Map(const std::vector<TestArticle>& articles) {
    WriteGroupFiles({{"alt.binaries", kGroupSubscribed, 7}});
    WriteArticleDatabase(7, articles);
    groups.emplace(manager);
    map.emplace(manager, groups->GetArticleListDocId(0));
    return *map;
  }
  std::vector<std::uint32_t> Fill(AttachMap::FillMode mode) {
    Info info;
    map->FillInfo(mode, info);
    return info.entries;
  }

  // Declared before the map, so that the map is destroyed first.
  std::optional<GroupFileView> groups;
  std::optional<AttachMap> map;
};

// The key is the subject trimmed, in lower case, with the section number replaced by "?". The
// count stays in it, so "pic.gif (1/2)" and "pic.gif (1/3)" belong to different files. The last
// pair in the subject is the one used; a pair at the very start or with a count of 0 is plain
// text, giving section 1 of 1.
TEST_F(AttachMapTest, SubjectsGiveTheFileKeySectionAndCount) {
  AttachMap& attach = Map({});
  struct Case {
    const char* subject;
    const char* key;
    long section, count;
  } cases[] = {
      {"pic.gif (1/2)", "pic.gif (?/2)", 1, 2},
      {"  PIC.GIF (2/2) ", "pic.gif (?/2)", 2, 2},
      {"pic.gif (1/3)", "pic.gif (?/3)", 1, 3},
      {"file [3 of 10]", "file [? of 10]", 3, 10},
      {"archive {12 / 40}", "archive {? / 40}", 12, 40},
      {"at the end 4/9", "at the end ?/9", 4, 9},
      {"(1/3) at the start", "(1/3) at the start", 1, 1},
      {"(1/3) twice (2/3)", "(1/3) twice (?/3)", 2, 3},
      {"plain talk", "plain talk", 1, 1},
      {"no count (1/0)", "no count (1/0)", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subject);
    std::string key;
    long n, m;
    attach.KeyOf(c.subject, key, n, m);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(n, c.section);
    EXPECT_EQ(m, c.count);
  }
}

TEST_F(AttachMapTest, SectionsAreCollectedFromTheWholeListIntoCompleteFiles) {
  // Positions 0 and 3 make the two-section file despite the difference in case. Positions 1 and 4
  // are sections 1 and 3 of the other one; 0/3 and 4/3 are out of range and fill no section.
  AttachMap& attach = Map({Part("pic.gif (1/2)", "a"), Part("pic.gif (1/3)"), Part("noise"), Part("PIC.GIF (2/2)", "b"),
                           Part("pic.gif (3/3)"), Part("pic.gif (0/3)"), Part("pic.gif (4/3)")});
  const AttachScanResult result = attach.Scan(SetN(1, 1), false, nullptr);
  // Only the three-section file is named by the selection; its second section is missing.
  EXPECT_EQ(result.sets, 1);
  EXPECT_EQ(result.usableFiles, 0);
  // Three sections are expected but two were found, at positions 1 and 4, so the file is not
  // usable and the order stays empty.
  EXPECT_EQ(result.undecodedSections, 3);
  EXPECT_EQ(result.undecodedFound, 2);
  EXPECT_TRUE(Fill(AttachMap::kCompleteNotDecoded).empty());

  // A new map starts without the first scan's files. Selecting position 3 must find section 1
  // behind it, at position 0.
  map.emplace(manager, groups->GetArticleListDocId(0));
  const AttachScanResult two = map->Scan(SetN(3, 1), false, nullptr);
  EXPECT_EQ(two.sets, 1);
  EXPECT_EQ(two.usableFiles, 1);
  EXPECT_EQ(two.completeUndecodedSections, 2);
  EXPECT_FALSE(two.needsBody);
  EXPECT_EQ(Fill(AttachMap::kCompleteNotDecoded), (std::vector<std::uint32_t>{0, 3 | Info::kLastPart}));
}

TEST_F(AttachMapTest, GoneBodiesCountForNothingAndTheLaterOfTwoClaimsWins) {
  AttachMap& attach = Map({Part("f (1/2)"), Gone("f (2/2)"), Part("g (1/2)"), Part("g (2/2)"), Part("g (2/2)")});
  // Both claims on the second section of g are selected: the later one wins.
  SetN selected;
  // Position 1, the gone section, is not selected, but f still counts as a set through position 0.
  // Only g is usable, and position 3 gives way to position 4 in its order.
  for (std::uint32_t p : {0, 2, 3, 4}) selected.Set(p);
  const AttachScanResult result = attach.Scan(selected, false, nullptr);
  EXPECT_EQ(result.sets, 2);
  EXPECT_EQ(result.usableFiles, 1);
  EXPECT_TRUE(result.needsBody);
  EXPECT_EQ(Fill(AttachMap::kCompleteNotDecoded), (std::vector<std::uint32_t>{2, 4 | Info::kLastPart}));
}

TEST_F(AttachMapTest, TheOutwardScanStopsOnceEveryFileIsComplete) {
  std::vector<TestArticle> articles;
  for (int i = 0; i < 200; ++i) articles.push_back(Part("filler " + std::to_string(i)));
  articles[100] = Part("big.zip (1/2)");
  articles[101] = Part("big.zip (2/2)");
  AttachMap& attach = Map(articles);
  attach.Scan(SetN(100, 1), false, nullptr);
  // The scan begins at the selected position 100, and its neighbour 101 completes the file, so the
  // other 198 articles are not read.
  EXPECT_EQ(attach.ArticlesRead(), 2);
  EXPECT_EQ(Fill(AttachMap::kCompleteNotDecoded), (std::vector<std::uint32_t>{100, 101 | Info::kLastPart}));

  // A missing section sends the scan to both ends.
  articles[101] = Part("big.zip (2/3)");
  articles[100] = Part("big.zip (1/3)");
  // The old map goes before Map rewrites the files and replaces the group view it was built from.
  map.reset();
  Map(articles).Scan(SetN(100, 1), false, nullptr);
  EXPECT_EQ(map->ArticlesRead(), 200);
}

TEST_F(AttachMapTest, DecodedFilesSortByTheirFirstSectionsWithMissingFirstSectionsLast) {
  AttachMap& attach = Map({Decoded("b (2/2)"), Decoded("a (1/2)"), Decoded("a (2/2)"), Decoded("c (2/2)"),
                           Part("d (1/1)", "x")});
  SetN all;
  for (std::uint32_t p = 0; p < 4; ++p) all.Set(p);
  const AttachScanResult result = attach.Scan(all, true, nullptr);
  EXPECT_EQ(result.sets, 3);
  EXPECT_EQ(result.usableFiles, 3);
  // Sections are summed by the counts in the subjects, not by articles: three files of two
  // sections give 6, though four articles are selected.
  EXPECT_EQ(result.decodedSections, 6);
  const std::vector<std::uint32_t> entries = Fill(AttachMap::kDecoded);
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[0], 1 | Info::kFirstPart);
  EXPECT_EQ(entries[1], 2 | Info::kLastPart);
  EXPECT_EQ(entries[2], kMissing);
  EXPECT_EQ(entries[4], kMissing);
  // The order of b and c is left open. Their second sections are at positions 0 and 3, which OR to
  // 3 either way round once the flag bits are masked off.
  EXPECT_EQ((entries[3] | entries[5]) & Info::kPositionMask, 3u);
  EXPECT_TRUE(Fill(AttachMap::kCompleteNotDecoded).empty());
}

TEST_F(AttachMapTest, FilesOfExcludedArticlesAreLeftOut) {
  Map({Decoded("a (1/2)"), Decoded("a (2/2)"), Decoded("k (1/1)")});
  SetN all(2, 1);
  all.Set(0);
  all.Set(1);
  ArticleListView list(manager, groups->GetArticleListDocId(0), true);
  // Without an exclusion set all three positions come back. With position 2 excluded, file k drops
  // out and both sections of a remain.
  EXPECT_EQ(CollectAttachmentArticles(*list.GetList(), all, nullptr), all);
  const SetN kept(2, 1);
  SetN a(0, 1);
  a.Set(1);
  EXPECT_EQ(CollectAttachmentArticles(*list.GetList(), all, &kept), a);
}

}  // namespace
