/*
 * Exercises what an open ArticleFile tells a list view: display rows, thread extents, unread and
 * text searches, bodies, and the maps between positions and list rows. Most tests share the seven
 * articles written in SetUp and depend on their thread shape; the large search test writes its own
 * 4000. Rows are asked for by a start position and an end past the last one. Both searches write
 * -1 as their position when they find nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/article_file.h"
#include "store/article_state.h"
#include "store/list_mapper.h"
#include "store/sort_orders.h"
#include "tests/support/article_db_builder.h"
#include "tests/support/article_file_fixture.h"
#include "tests/support/list_mapper_rows.h"

namespace {

constexpr std::uint32_t kId = 0x51;

class ArticleRowsTest : public ArticleFileTest {
 protected:
  // Positions: 0 alone; 1-3 a thread; 4-5 a thread; 6 alone.
  void SetUp() override {
    std::vector<TestArticle> articles(7);
    articles[0].subject = "Lonely";
    articles[0].body = "Body\r\n";
    articles[1].links = kFirstOfThread;
    // Links holds the role in the thread in its low bits and the depth from kLinkDepthShift up, so
    // position 2 is a follow-up at depth 1 and position 3 one at depth 2.
    articles[2].links = kInsideThread | (1 << kLinkDepthShift);
    articles[3].links = kLastOfThread | (2 << kLinkDepthShift);
    // This flag marks the stored body as a mere note about a decoded file. The row then shows
    // binaryFile, and the body does not count as complete.
    articles[3].flags = kArticleAttachmentDecoded;
    articles[3].body = "X-Attachment: f.bin\r\n";
    articles[4].links = kFirstOfThread;
    articles[5].links = kLastOfThread | (1 << kLinkDepthShift);
    articles[6].flags = kArticleIsMail;
    articles[6].author = "Jo Reader <jo@example.org>";
    Open(kId, articles);
  }
};

// A row may stand for a whole collapsed thread. Role, depth and the binary flag then come from its
// first article, while unread, marked and being retrieved are gathered from the range: row 1 to 4
// is unread and being retrieved only because of article 2.
TEST_F(ArticleRowsTest, DisplayRows) {
  file->MarkArticleRead(2, false);
  file->MarkForRetrieval(SetOf({5}), true);
  file->SetKept(SetOf({0}), true);
  // The file was opened with this set and looks at it when a row is built, so a change made
  // afterwards shows without reopening.
  waiting.Set(2);

  const ArticleItem lonely = file->GetItem(0, 1);
  EXPECT_STREQ(lonely.subject, "Lonely");
  EXPECT_STREQ(lonely.author, "Author <a@example.org>");
  EXPECT_STREQ(lonely.messageId, "<0@test>");
  EXPECT_EQ(lonely.displayState, kBodyStored);
  EXPECT_EQ(lonely.threadRole, ArticleItem::kWholeThread);
  EXPECT_EQ(lonely.kept, 1);
  EXPECT_EQ(lonely.lines, 10u);
  EXPECT_EQ(lonely.date, 1000000000u);

  struct Case {
    long p, e;
    std::uint16_t display, unread, marked, role, depth, binary, mail;
  } cases[] = {
      {1, 4, ArticleItem::kBeingRetrieved, 1, 0, ArticleItem::kThreadFirst, 0, 0, 0},  // collapsed thread
      {1, 2, kBodyNone, 0, 0, ArticleItem::kThreadFirst, 0, 0, 0},                    // its first alone
      {2, 3, ArticleItem::kBeingRetrieved, 1, 0, ArticleItem::kFollowUp, 1, 0, 0},
      {3, 4, kBodyStored, 0, 0, ArticleItem::kFollowUp, 2, 1, 0},
      {4, 6, kBodyNone, 0, 1, ArticleItem::kThreadFirst, 0, 0, 0},  // a mark inside the range
      {5, 6, ArticleItem::kMarkedForRetrieval, 0, 1, ArticleItem::kFollowUp, 1, 0, 0},
      {6, 99, kBodyNone, 0, 0, ArticleItem::kWholeThread, 0, 0, 1},  // the end is cut to the count
  };
  // A mark and a waiting retrieval act differently on a collapsed row. The mark on 5 sets marked
  // for row 4 to 6 but leaves its display state at kBodyNone; only the row of article 5 alone
  // shows kMarkedForRetrieval.
  for (const Case& c : cases) {
    const ArticleItem item = file->GetItem(c.p, c.e);
    EXPECT_EQ(item.displayState, c.display) << c.p << ".." << c.e;
    EXPECT_EQ(item.unread, c.unread) << c.p << ".." << c.e;
    EXPECT_EQ(item.marked, c.marked) << c.p << ".." << c.e;
    EXPECT_EQ(item.threadRole, c.role) << c.p << ".." << c.e;
    EXPECT_EQ(item.depth, c.depth) << c.p << ".." << c.e;
    EXPECT_EQ(item.binaryFile, c.binary) << c.p << ".." << c.e;
    EXPECT_EQ(item.mailMessage, c.mail) << c.p << ".." << c.e;
  }

  // A position outside the file yields an item with the state kNoArticle, empty strings that are
  // not null, and zero counts, so a caller can draw it without a separate check.
  const ArticleItem none = file->GetItem(7, 8);
  EXPECT_EQ(none.displayState, ArticleItem::kNoArticle);
  EXPECT_STREQ(none.subject, "");
  EXPECT_STREQ(none.references, "");
  EXPECT_EQ(none.unread + none.marked + none.kept + none.lines, 0u);
  EXPECT_EQ(file->GetItem(-1, 0).displayState, ArticleItem::kNoArticle);
}

// Naming one follow-up ignores its whole thread. Articles 4 and 5 are the only unread ones, and
// after the call on 5 neither the row nor the search reports them.
TEST_F(ArticleRowsTest, AnIgnoredThreadShowsNoUnreadArticle) {
  file->MarkArticleRead(4, false);
  file->MarkArticleRead(5, false);
  file->SetThreadState(SetOf({5}), kThreadIgnored);
  const ArticleItem item = file->GetItem(4, 6);
  EXPECT_EQ(item.unread, 0);
  EXPECT_EQ(item.threadState, kThreadIgnored);
  long q;
  EXPECT_FALSE(file->FindNextUnread(0, false, q));
  EXPECT_EQ(q, -1);
}

TEST_F(ArticleRowsTest, ThreadExtentsAndEnds) {
  // Any position inside a thread gives the same extent, so 2 and 3 both answer three articles from
  // 1. Positions outside the file, 7 and -3, answer one article from 0.
  struct Case {
    long p;
    std::uint32_t count;
    long first;
  } cases[] = {{0, 1, 0}, {1, 3, 1}, {2, 3, 1}, {3, 3, 1}, {5, 2, 4}, {6, 1, 6}, {7, 1, 0}, {-3, 1, 0}};
  for (const Case& c : cases) {
    // No case expects -9, so the check on first also shows that the call writes it for a position
    // out of range.
    long first = -9;
    EXPECT_EQ(file->GetThreadExtent(c.p, first), c.count) << c.p;
    EXPECT_EQ(first, c.first) << c.p;
  }
  EXPECT_FALSE(file->IsLastInThread(1));
  EXPECT_TRUE(file->IsLastInThread(3));
  EXPECT_TRUE(file->IsLastInThread(70)) << "out of range counts as an end";
}

// The search includes its starting position: from 0 it finds 0. With skipThread it first leaves
// the thread it starts in, so from 1 it passes over 2 and finds 5. It does not wrap, so from 6 it
// finds nothing although 0 is unread.
TEST_F(ArticleRowsTest, NextUnread) {
  for (long p : {0, 2, 5}) file->MarkArticleRead(p, false);
  struct Case {
    long from;
    bool skipThread;
    bool found;
    long q;
  } cases[] = {{0, false, true, 0}, {1, false, true, 2}, {1, true, true, 5}, {2, true, true, 5},
               {3, false, true, 5}, {6, false, false, -1}, {5, true, false, -1}};
  for (const Case& c : cases) {
    long q = -7;
    EXPECT_EQ(file->FindNextUnread(c.from, c.skipThread, q), c.found) << c.from << " " << c.skipThread;
    EXPECT_EQ(q, c.q) << c.from << " " << c.skipThread;
  }
}

TEST_F(ArticleRowsTest, BodiesAreReadAfterTheHeaderLine) {
  // ReadBody calls the reader even when no body is stored and then passes a null stream, so a
  // reader has to test the stream before using it.
  struct Reader : ArticleBodyReader {
    void ReadBody(IStreamFile* stream, std::uint32_t length) override {
      calls++;
      got.clear();
      if (!stream) return;
      got.resize(length);
      // Cuts the text to the bytes really read, so a short read would fail the comparison instead
      // of leaving zeros at the end.
      got.resize(stream->Read(got.data(), length));
    }
    int calls = 0;
    std::string got = "x";
  } reader;
  file->ReadBody(0, reader);
  EXPECT_EQ(reader.got, "Body\r\n");
  file->ReadBody(1, reader);
  EXPECT_EQ(reader.calls, 2);
  EXPECT_EQ(reader.got, "") << "no body stored";
  EXPECT_EQ(file->OpenBody(1), nullptr);
  EXPECT_TRUE(file->IsBodyComplete(0));
  EXPECT_FALSE(file->IsBodyComplete(3)) << "only the note of a decoded attachment";
  EXPECT_FALSE(file->IsBodyComplete(9));
  // The file name is taken from the stored note, so the call needs the record of article 3, which
  // the lambda reads first.
  EXPECT_EQ(file->ReadAttachmentFile([&] {
    ArticleRec r;
    file->ReadRecord(3, r);
    return r;
  }()),
            "f.bin");
}

TEST_F(ArticleRowsTest, SearchesSubjectsAndAuthorsAsTheListShowsThem) {
  struct Case {
    const char* text;
    long from;
    bool found;
    long q;
  } cases[] = {
      {"LONELY", 0, true, 0},        // case-blind subject
      {"jo reader", 0, true, 6},     // the author's display name
      {"Subject", 1, true, 1},
      {"Lonely", 1, false, -1},      // no wrap
      {"@test", 0, false, -1},       // message-ids are not searched
      {"jo@example.org", 0, false, -1},  // nor the address behind a display name
  };
  for (const Case& c : cases) {
    long q = -7;
    EXPECT_EQ(file->FindText(c.text, c.from, q), c.found) << c.text;
    EXPECT_EQ(q, c.q) << c.text;
  }
}

// A search reads many records at a time in the order their head texts lie in the file; the
// first match in position order still wins, within a batch and across batches.
TEST(ArticleSearch, TheFirstMatchInPositionOrderWinsWhereverItsTextLies) {
  IniFixture ini;
  RecordingOwner owner;
  SetN waiting;
  constexpr std::uint32_t kArticles = 4000;
  std::vector<TestArticle> articles(kArticles);
  // Dates rise with i, so sorting newest first puts article i at position 3999 - i. The needles at
  // 10, 2000, 3000 and 3990 end up at 3989, 1999, 999 and 9.
  for (std::uint32_t i = 0; i < kArticles; ++i) {
    articles[i].date = static_cast<std::int32_t>(1000000000 + i);
    articles[i].subject = i == 10 || i == 2000 || i == 3000 || i == 3990 ? "A needle here" : "Hay " + std::to_string(i);
  }
  WriteArticleDatabase(kId, articles);
  ArticleFile file(owner, waiting, kId);
  // Newest first: positions run against the order of the head texts in the file.
  BigArray<long> map(kArticles, MapAllRemoved{});
  file.SetSortOrder(kSortDateDescending, map);
  // From 10 the answer must be 999, which is article 3000, although the texts of articles 10 and
  // 2000 lie earlier in the file and match as well. A start past the last article finds nothing.
  const struct {
    long from;
    bool found;
    long q;
  } cases[] = {{0, true, 9},           {9, true, 9},       {10, true, 999},    {1000, true, 1999},
               {1999, true, 1999},     {2000, true, 3989}, {3990, false, -1},  {5000, false, -1}};
  for (const auto& c : cases) {
    long q = -7;
    EXPECT_EQ(file.FindText("NEEDLE", c.from, q), c.found) << c.from;
    EXPECT_EQ(q, c.q) << c.from;
  }
}

// Each row is a first position and a count. A thread row counts its articles. In article rows the
// members of a thread have count 0 and an article that is a thread by itself has count 1.
TEST_F(ArticleRowsTest, ThreadMapsOfThreadRowsAndArticleRows) {
  ListMapper threads;
  file->BuildThreadMap(true, threads);
  EXPECT_EQ(RowsOf(threads), (Rows{{0, 1}, {1, 3}, {4, 2}, {6, 1}}));
  ListMapper articles;
  file->BuildThreadMap(false, articles);
  EXPECT_EQ(RowsOf(articles), (Rows{{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 1}}));
  long row;
  // In thread rows position 5 has no row of its own; it belongs to row 2, which starts at 4 and
  // covers two articles.
  EXPECT_TRUE(threads.FindRow(5, 1, row));
  EXPECT_EQ(row, 2);
  std::uint16_t first, count;
  // The map has four rows, so row 4 is past the end and gives kNoPosition with a count of 1.
  threads.GetRow(4, first, count);
  EXPECT_EQ(first, ListMapper::kNoPosition);
  EXPECT_EQ(count, 1);
}

TEST_F(ArticleRowsTest, RemappingKeepsExpandedThreadsExpanded) {
  // The old list showed thread 1-3 expanded and thread 4-5 collapsed; article 0 is deleted.
  ListMapper old;
  old.Allocate(8);
  for (auto [f, c] : Rows{{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 2}, {6, 1}}) old.Append(f, c);
  // RemapThreadMap works on the file as it is after the change. The threads now lie at 0 to 2 and
  // 3 to 4, with the single article at 5.
  ASSERT_TRUE(file->DeleteArticles(SetOf({0}), true));
  // Describes the same deletion as a position map: one entry removed at 0, so old 0 becomes -1 and
  // old 4 becomes 3.
  BigArray<long> map(7, MapRemoved{0, 1});

  struct Case {
    // With forget the old expansion is dropped and collapseUnshown alone decides: true gives one
    // row per thread, false one row per article. Without forget, thread 1 to 3 stays expanded at
    // its new place and 4 to 5 stays collapsed.
    bool collapseUnshown, forget;
    Rows rows;
    std::vector<long> rowMap;
  } cases[] = {
      {true, false, {{0, 0}, {1, 0}, {2, 0}, {3, 2}, {5, 1}}, {-1, 0, 1, 2, 3, 4}},
      {true, true, {{0, 3}, {3, 2}, {5, 1}}, {-1, 0, 0, 0, 1, 2}},
      {false, true, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}}, {-1, 0, 1, 2, 3, 5}},
  };
  for (const Case& c : cases) {
    ListMapper now;
    // Has one entry per old row, giving its new row or -1. When everything collapses, old rows 1,
    // 2 and 3 all lead to row 0.
    BigArray<long> rowMap(old.GetRowCount(), MapAllRemoved{});
    file->RemapThreadMap(c.collapseUnshown, c.forget, now, rowMap, map, old);
    EXPECT_EQ(RowsOf(now), c.rows) << c.collapseUnshown << c.forget;
    std::vector<long> got(rowMap.Items(), rowMap.Items() + rowMap.Count());
    EXPECT_EQ(got, c.rowMap) << c.collapseUnshown << c.forget;
  }
}

}  // namespace
