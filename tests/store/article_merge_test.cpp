/*
 * Merges batches of XOVER header lines into stored article databases and checks the articles,
 * threads, marks and position map that result. Open() builds a database; Merge() then fills a
 * NewArticlesBuf and hands it to MergeNewArticles(). Purging is part of the same merge, so one
 * without new lines can still remove articles and shift positions. Some tests fill the buffer
 * themselves, to let writes fail while headers arrive, to stop the merge at each step, or to
 * change marks between filling and merging. After a failure the database must hold its old
 * articles or the complete new ones.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/hash_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/xerror.h"
#include "store/abs_date.h"
#include "store/article_file.h"
#include "store/article_state.h"
#include "store/new_articles_buf.h"
#include "store/new_articles_buf_x.h"
#include "store/retrieval_range.h"
#include "store/sort_orders.h"
#include "tests/support/article_file_fixture.h"
#include "tests/support/crash_at_step.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr std::uint32_t kId = 0x60;
// Lowest number the server still has in these tests. A stored article numbered 499 counts as gone
// from it and one numbered 500 does not, unless a list of the server's numbers says otherwise.
constexpr std::uint32_t kServerFirst = 500;
constexpr std::int32_t kDay = 86400;
using Positions = std::vector<std::uint32_t>;

std::string DateText(std::int32_t seconds) { return FormatRfcDate(AbsDate(seconds, TimeZone(), kSecondPrecision)); }

// One overview line: number, subject, author, date, message-id, references, bytes, lines.
std::string Xover(std::uint32_t number, const std::string& subject, const std::string& id, std::int32_t date,
                  const std::string& references = "", unsigned lines = 10) {
  // Tabs separate the fields, so no argument may hold one. Empty references still leave their
  // empty field, which keeps the byte and line counts in their columns.
  return std::to_string(number) + "\t" + subject + "\tPoster <p@example.org>\t" + DateText(date) + "\t" + id + "\t" +
         references + "\t1234\t" + std::to_string(lines);
}

DefGroupProps Props() {
  DefGroupProps props;
  props.UseDefaultPurge = props.UseDefaultMarkRead = props.UseDefaultRetrieve = DefGroupProps::kOwnValues;
  props.MarkReadOnHeaders = 0;
  // What an action number does depends on the body. Without one, 0 removes an article that is gone
  // from the server and 2 removes it at any purge. With one, 1 removes the article and 2 only its
  // body. Action 3 leaves an article of one day alone, so a test changes just the action it is
  // about.
  props.UnreadNoBodyAction = props.ReadNoBodyAction = 3;
  props.UnreadBodyAction = props.ReadBodyAction = 3;
  props.UnreadNoBodyDays = props.UnreadBodyDays = props.ReadNoBodyDays = props.ReadBodyDays = 10;
  props.GetAllBodies = 0;
  return props;
}

// What one merge gave back: its return value, the new position of each old article (-1 when it was
// removed), and the articles whose bodies are to be fetched. The map is indexed by positions
// before the merge, while wanted holds positions after it.
struct Outcome {
  bool changed;
  std::vector<long> map;
  Positions wanted;
};

class ArticleMergeTest : public ArticleFileTest {
 protected:
  // Hides the fixture's Open to complete the articles first. The default subject becomes "Article
  // 0", "Article 1" and so on, to tell them apart in Subjects(), and missing numbers become 600,
  // 601 and up. The properties come last because they are set on the file that the fixture's Open
  // creates.
  void Open(std::vector<TestArticle> articles, const DefGroupProps& props = Props(), std::uint32_t id = kId) {
    for (std::size_t i = 0; i < articles.size(); ++i) {
      if (articles[i].subject == "Subject") articles[i].subject = "Article " + std::to_string(i);
      // The server still has every article unless a test says otherwise.
      if (articles[i].number == 0) articles[i].number = static_cast<std::uint32_t>(kServerFirst + 100 + i);
    }
    ArticleFileTest::Open(id, articles);
    stored = articles;
    file->SetGroupProps(props);
  }

  // The XOVER lines, and the numbers of a pass over the server's whole range when given.
  Outcome Merge(const std::vector<std::string>& lines, bool merge = true,
                const std::optional<std::vector<std::uint32_t>>& serverNumbers = std::nullopt) {
    std::unique_ptr<NewArticlesBuf> buffer = file->CreateNewArticlesBuf(kRetrieveNew, 1000, kServerFirst, 100000, 0);
    if (serverNumbers) {
      // Once the list is ended, a stored number missing from it counts as gone even above the
      // server's first: 900 is gone when the list is 899 and 901.
      for (std::uint32_t number : *serverNumbers) buffer->AddServerArticleNumber(std::to_string(number).c_str());
      buffer->EndServerNumbers();
    }
    // Each line is taken by value because AddXoverLine gets a writable pointer into it.
    for (std::string line : lines) buffer->AddXoverLine(line.data());
    // Sized by the count before the merge and preset to removed, so an entry changes only for an
    // article that survives.
    BigArray<long> map(file->GetCount(), MapAllRemoved{});
    SetN wanted;
    Outcome outcome;
    outcome.changed = file->MergeNewArticles(*buffer, map, wanted, merge);
    outcome.map.assign(map.Items(), map.Items() + map.Count());
    outcome.wanted = Members(wanted);
    return outcome;
  }

  std::int32_t Now() const { return AbsDate::GetCurrentGmt().GetGmtSeconds(); }

  std::vector<TestArticle> stored;
};

// One stored article judged by one retrieval.
TEST_F(ArticleMergeTest, PurgeRuleTable) {
  enum Expect { kGoes, kStays, kLosesBody };
  // The four action numbers are chosen by the article's own state, so only one of them matters in
  // a row. In the first row the article is unread with a body, so unreadBody 1 removes it; the
  // "read body, unread action" row has the same numbers, but there readBody 3 applies and it
  // stays.
  struct Case {
    const char* what;
    bool purgeNow, alwaysUnavailable;
    std::uint16_t unreadNoBody, unreadBody, readNoBody, readBody;
    bool body, unread, kept, watched, marked;
    std::uint32_t number;
    bool listedAgain;
    std::optional<std::vector<std::uint32_t>> serverNumbers;
    Expect expect;
  } cases[] = {
      {"unread body, delete on every purge", true, true, 3, 1, 3, 3, true, true, false, false, false, 900, false,
       std::nullopt, kGoes},
      {"... but kept", true, true, 3, 1, 3, 3, true, true, true, false, false, 900, false, std::nullopt, kStays},
      {"... but listed again", true, true, 3, 1, 3, 3, true, true, false, false, false, 900, true, std::nullopt, kStays},
      {"read body, unread action", true, true, 3, 1, 3, 3, true, false, false, false, false, 900, false, std::nullopt,
       kStays},
      {"below the server's first", true, true, 3, 3, 0, 3, false, false, false, false, false, 499, false, std::nullopt,
       kGoes},
      {"at the server's first", true, true, 3, 3, 0, 3, false, false, false, false, false, 500, false, std::nullopt,
       kStays},
      {"not among the server's numbers", true, true, 3, 3, 0, 3, false, false, false, false, false, 900, false,
       std::vector<std::uint32_t>{899, 901}, kGoes},
      {"among the server's numbers", true, true, 3, 3, 0, 3, false, false, false, false, false, 900, false,
       std::vector<std::uint32_t>{900}, kStays},
      {"gone, but watched and bodiless", true, true, 3, 3, 0, 3, false, false, false, true, false, 499, false,
       std::nullopt, kStays},
      {"gone, but marked", true, true, 3, 3, 0, 3, false, false, false, false, true, 499, false, std::nullopt, kStays},
      {"gone, but listed again", true, true, 3, 3, 0, 3, false, false, false, false, false, 499, true, std::nullopt,
       kStays},
      {"gone with a body", true, true, 3, 3, 0, 3, true, false, false, false, false, 499, false, std::nullopt, kStays},
      {"no purge now, unavailable ones go", false, true, 3, 3, 0, 3, false, false, false, false, false, 499, false,
       std::nullopt, kGoes},
      {"no purge now, kept", false, true, 3, 3, 0, 3, false, false, true, false, false, 499, false, std::nullopt,
       kStays},
      {"no purge now, unread action is not 0", false, true, 3, 3, 0, 3, false, true, false, false, false, 499, false,
       std::nullopt, kStays},
      {"no purge now, nor of the unavailable", false, false, 0, 3, 0, 3, false, false, false, false, false, 499, false,
       std::nullopt, kStays},
      {"no purge now, a body", false, true, 0, 3, 0, 3, true, false, false, false, false, 499, false, std::nullopt,
       kStays},
      {"delete only the body", true, true, 3, 3, 3, 2, true, false, false, false, false, 900, false, std::nullopt,
       kLosesBody},
      {"delete only the body, listed again", true, true, 3, 3, 3, 2, true, false, false, false, false, 900, true,
       std::nullopt, kStays},
  };
  std::uint32_t id = kId;
  for (const Case& c : cases) {
    // Settings outlast a row, so both are set each time, and the new id gives each row a database
    // without marks from the row before.
    SetIntParam(Setting::PurgingPurgeOnNewHeaders, c.purgeNow);
    SetIntParam(Setting::PurgingAlwaysPurgeUnavailable, c.alwaysUnavailable);
    DefGroupProps props = Props();
    props.UnreadNoBodyAction = c.unreadNoBody;
    props.UnreadBodyAction = c.unreadBody;
    props.ReadNoBodyAction = c.readNoBody;
    props.ReadBodyAction = c.readBody;
    TestArticle article;
    article.number = c.number;
    // One day old, well within the ten days that Props() sets.
    article.date = Now() - kDay;
    if (c.body) article.body = "Body\r\n";
    Open({article}, props, ++id);
    // Articles start out read, so the unread rows need this mark, and all marks have to wait until
    // Open has made the file.
    if (c.unread) file->MarkArticleRead(0, false);
    if (c.kept) file->SetKept(SetOf({0}), true);
    if (c.watched) file->SetThreadState(SetOf({0}), kThreadWatched);
    if (c.marked) file->MarkForFileRetrieval(SetOf({0}));
    std::vector<std::string> lines;
    // The message-id makes this the stored article again, whatever the subject says. It protects
    // the article from the purge and adds no second one, so the count stays 1.
    if (c.listedAgain) lines.push_back(Xover(c.number, "Again", MessageIdOf(article, 0), article.date));
    Merge(lines, true, c.serverNumbers);
    ASSERT_EQ(file->GetCount(), c.expect == kGoes ? 0u : 1u) << c.what;
    if (c.expect == kGoes) continue;
    EXPECT_EQ(GetBodyState(Record(0)), c.expect == kLosesBody ? kBodyNone : c.body ? kBodyStored : kBodyNone)
        << c.what;
  }
}

TEST_F(ArticleMergeTest, NewRepliesJoinTheirThreadsAndTheMapFollows) {
  std::vector<TestArticle> articles(3);
  articles[0].subject = "Kernel";
  articles[0].links = kFirstOfThread;
  articles[1].subject = "Re: Kernel";
  articles[1].parent = "<0@test>";
  articles[1].links = kLastOfThread | (1 << kLinkDepthShift);
  articles[1].date += 10;
  articles[2].subject = "Printers";
  articles[2].date += 20;
  // Number 499 makes this article gone from the server, but its action is 3, so it is only flagged
  // and not removed.
  articles[2].number = kServerFirst - 1;
  Open(articles);
  file->MarkArticleRead(2, false);
  const std::int32_t base = articles[0].date;
  const Outcome outcome = Merge({
      Xover(700, "Re: Printers", "<new1@x>", base + 30, "<2@test>"),
      Xover(701, "Re: Kernel", "<new2@x>", base + 40, "<0@test> <1@test>"),
      Xover(702, "Fonts", "<new3@x>", base + 50),
  });
  EXPECT_TRUE(outcome.changed);
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"Kernel", "Re: Kernel", "Re: Kernel", "Printers", "Re: Printers",
                                                   "Fonts"}));
  // The reply to "Re: Kernel" goes in at position 2, inside its thread, which pushes "Printers"
  // from 2 to 3. The first two keep their places.
  EXPECT_EQ(outcome.map, (std::vector<long>{0, 1, 3}));
  EXPECT_EQ(Record(2).Links & (kLinkThreadStart | kLinkThreadEnd | kLinkDepthMask),
            kLinkThreadEnd | (2 << kLinkDepthShift))
      << "the reply to the reply, at the thread's end";
  EXPECT_EQ(Record(2).ParentHash, Record(1).IdHash);
  EXPECT_TRUE(Record(3).Flags & kArticleGoneFromServer) << "below the server's first number";
  EXPECT_FALSE(Record(0).Flags & kArticleGoneFromServer);
  EXPECT_EQ(Record(4).Links & (kLinkThreadStart | kLinkThreadEnd), kLinkThreadEnd);
  // The unread mark set on old position 2 has followed "Printers" to 3. The others, 2, 4 and 5,
  // are the new headers, which come in unread.
  EXPECT_EQ(Members(file->Unread()), (Positions{2, 3, 4, 5}));
  EXPECT_EQ(file->GetUnreadCount(), 4u);
  EXPECT_TRUE(outcome.wanted.empty());
  EXPECT_EQ(owner.highest, std::vector<std::uint32_t>{702});
  file.reset();
  ArticleFile again(owner, waiting, kId);
  EXPECT_EQ(again.GetCount(), 6u);
  EXPECT_EQ(Members(again.Unread()), (Positions{2, 3, 4, 5}));
}

TEST_F(ArticleMergeTest, ArticlesWhoseMessageIdsShareAHashStayTwoAndKeepTheirOwnReplies) {
  // Everything below rests on this collision; with different hashes the test would pass without
  // proving anything.
  ASSERT_EQ(HashString(kCollidingIdA), HashString(kCollidingIdB));
  std::vector<TestArticle> articles(1);
  articles[0].subject = "First";
  articles[0].messageId = kCollidingIdA;
  Open(articles);
  const std::int32_t date = articles[0].date;
  const std::string a = kCollidingIdA;
  const std::string b = kCollidingIdB;
  // The second has the first's hash and Date second; each has a reply naming it.
  Merge({Xover(700, "Second", b, date), Xover(701, "Re: First", "<r1@x>", date + 10, a),
         Xover(702, "Re: Second", "<r2@x>", date + 20, b)});
  const std::vector<std::string> threaded{"First", "Re: First", "Second", "Re: Second"};
  // The hash alone would put both replies under one article. Each is placed by the full message-id
  // in its references, "Re: First" under the first and "Re: Second" under the second.
  ASSERT_EQ(Subjects(), threaded);
  EXPECT_EQ(Record(1).Links & kLinkDepthMask, 1 << kLinkDepthShift);
  EXPECT_EQ(Record(3).Links & kLinkDepthMask, 1 << kLinkDepthShift);

  // Threaded again from the stored records alone, each reply stays under its own parent.
  Merge({Xover(703, "Third", "<t@x>", date + 30)});
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"First", "Re: First", "Second", "Re: Second", "Third"}));
  EXPECT_EQ(file->GetMessageId(2), b);

  // A reply to an article that is not stored is not put under another of the same hash.
  std::vector<TestArticle> alone(1);
  alone[0].subject = "Other";
  alone[0].messageId = kCollidingIdB;
  Open(alone);
  // Only the other id of the pair is stored now, so this reply's parent is absent although its
  // hash is found. It must start a thread of its own at depth 0.
  Merge({Xover(710, "Re: First", "<r3@x>", date + 40, a)});
  EXPECT_EQ(Record(1).Links & (kLinkThreadStart | kLinkDepthMask), kLinkThreadStart);
  Merge({Xover(711, "Fourth", "<f@x>", date + 50)});
  EXPECT_EQ(Record(1).Links & (kLinkThreadStart | kLinkDepthMask), kLinkThreadStart)
      << "nor on a later threading";
}

TEST_F(ArticleMergeTest, AnIgnoredThreadKeepsOnlyItsLastArticle) {
  std::vector<TestArticle> articles(5);
  for (std::size_t i = 0; i < articles.size(); ++i) {
    articles[i].links = i == 0 ? kFirstOfThread : i == 4 ? kLastOfThread : kInsideThread;
    articles[i].parent = i ? "<" + std::to_string(i - 1) + "@test>" : "";
    articles[i].subject = i ? "Re: Topic" : "Topic";
    articles[i].date += static_cast<std::int32_t>(i);
  }
  Open(articles);
  file->SetThreadState(SetOf({2}), kThreadIgnored);
  // No lines come in and all actions are 3, so the four removals follow from the ignored state
  // alone. The last article stays and still carries that state, now at position 0, which lets
  // later replies find their thread ignored.
  const Outcome outcome = Merge({});
  EXPECT_TRUE(outcome.changed);
  ASSERT_EQ(file->GetCount(), 1u);
  EXPECT_EQ(MessageIdOf(articles[4], 4), file->GetMessageId(0));
  EXPECT_EQ(outcome.map, (std::vector<long>{-1, -1, -1, -1, 0}));
  EXPECT_EQ(Members(file->Threads().Ignored()), Positions{0});
}

TEST_F(ArticleMergeTest, WatchedAndIgnoredThreadsPassToNewReplies) {
  DefGroupProps props = Props();
  // Bodies of new articles are fetched up to and including 500 lines: the header of 500 lines is
  // wanted and the one of 501 is not.
  props.GetAllBodies = 1;
  props.LimitBodyLines = 1;
  props.MaxBodyLines = 500;
  std::vector<TestArticle> articles(2);
  articles[0].subject = "Watched";
  articles[1].subject = "Ignored";
  Open(articles, props);
  file->SetThreadState(SetOf({0}), kThreadWatched);
  file->SetThreadState(SetOf({1}), kThreadIgnored);
  const std::int32_t base = articles[0].date;
  const Outcome outcome = Merge({
      Xover(700, "Re: Watched", "<w@x>", base + 10, "<0@test>", 9000),
      Xover(701, "Re: Ignored", "<i@x>", base + 11, "<1@test>", 5),
      Xover(702, "Long", "<l@x>", base + 12, "", 501),
      Xover(703, "Short", "<s@x>", base + 13, "", 500),
  });
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"Watched", "Re: Watched", "Ignored", "Re: Ignored", "Long",
                                                   "Short"}));
  EXPECT_EQ(Members(file->Threads().Watched()), (Positions{0, 1}));
  EXPECT_EQ(Members(file->Threads().Ignored()), (Positions{2, 3}));
  // Position 1 is wanted in spite of its 9000 lines because its thread is watched, and 0 because
  // it is an old article of that thread without a body. Position 3 has only 5 lines but is
  // ignored, so it is not.
  EXPECT_EQ(outcome.wanted, (Positions{0, 1, 5}))
      << "the watched thread's bodiless articles, whatever their length, and the short new one";
  EXPECT_EQ(Members(waiting), (Positions{0, 1, 5}));
  EXPECT_EQ(Members(file->MarkedForBodies()), (Positions{0, 1, 5}));
  EXPECT_EQ(file->GetUnreadCount(), 3u) << "the new ones outside the ignored thread";
}

TEST_F(ArticleMergeTest, MarkReadOnHeadersLeavesOnlyTheNewArticlesUnread) {
  DefGroupProps props = Props();
  props.MarkReadOnHeaders = 1;
  Open(std::vector<TestArticle>(2), props);
  file->MarkRead(nullptr, false);
  // Both stored articles were unread just before; the merge marks them read and then leaves the
  // new one at position 2 unread.
  Merge({Xover(700, "New", "<n@x>", stored[0].date + 5)});
  EXPECT_EQ(Members(file->Unread()), Positions{2});
}

TEST_F(ArticleMergeTest, ARetrievalThatBringsNothingRewritesNothing) {
  DefGroupProps props = Props();
  props.MarkReadOnHeaders = 1;
  Open(std::vector<TestArticle>(3), props);
  file->MarkRead(nullptr, false);
  file->SetThreadState(SetOf({1}), kThreadWatched);
  // Writes out what the marks above changed, so that a later difference in the index could only
  // come from the merge.
  file->Flush();
  const std::string idx = ReadWholeFile(file->GetIdxName());
  const Outcome outcome = Merge({});
  EXPECT_FALSE(outcome.changed);
  EXPECT_EQ(ReadWholeFile(file->GetIdxName()), idx);
  // The old articles are still marked read and the watched one is still asked for, although the
  // index bytes stay the same and the merge reports no change.
  EXPECT_TRUE(file->Unread().IsEmpty());
  EXPECT_EQ(outcome.wanted, Positions{1});
  EXPECT_EQ(Members(waiting), Positions{1});
  EXPECT_EQ(outcome.map, (std::vector<long>{0, 1, 2}));
}

TEST_F(ArticleMergeTest, WithoutTheMergeFlagNothingIsAddedButPurgingRuns) {
  DefGroupProps props = Props();
  props.ReadNoBodyAction = 0;
  std::vector<TestArticle> articles(3);
  articles[0].number = 600;
  articles[1].number = 400;
  articles[2].number = 602;
  Open(articles, props);
  // Number 400 is below 500, so action 0 removes the middle article and the last one moves from 2
  // to 1. Header 700 is dropped because the merge flag is false.
  const Outcome outcome = Merge({Xover(700, "New", "<n@x>", stored[0].date)}, false);
  EXPECT_TRUE(outcome.changed);
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"Article 0", "Article 2"}));
  EXPECT_EQ(outcome.map, (std::vector<long>{0, -1, 1}));
}

TEST_F(ArticleMergeTest, OtherOrdersMakeEachArticleItsOwnThread) {
  std::vector<TestArticle> articles(2);
  articles[0].links = kFirstOfThread;
  articles[1].links = kLastOfThread | (1 << kLinkDepthShift);
  articles[1].parent = "<0@test>";
  articles[1].subject = "Re: Subject";
  articles[1].date += 100;
  Open(articles);
  // A database sorted by date descending (order 4, tag bits set).
  file.reset();
  // The index is patched while the file is closed, since the order is read from it on opening. The
  // ASSERT after reopening makes sure the patch took effect before anything is merged.
  std::string idx = ReadWholeFile(GetArticleIdxName(kId));
  idx[16] = 4;
  idx[19] = static_cast<char>(0x20);
  WriteWholeFile(GetArticleIdxName(kId), idx);
  file = std::make_unique<ArticleFile>(owner, waiting, kId);
  ASSERT_EQ(file->GetSortOrder(), kSortDateDescending);
  Merge({Xover(700, "Middle", "<m@x>", stored[0].date + 50)});
  // Offsets of 100, 50 and 0 seconds give this order. The links written when the first two
  // articles were one thread are replaced, so the reply no longer hangs under its parent.
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"Re: Subject", "Middle", "Article 0"}));
  for (long p = 0; p < 3; ++p)
    EXPECT_EQ(Record(p).Links & (kLinkThreadStart | kLinkThreadEnd | kLinkDepthMask), kOwnThread) << p;
}

TEST_F(ArticleMergeTest, RecordsOfOlderLayoutsAreUpgraded) {
  std::vector<TestArticle> articles(2);
  // The double space and the trailing ones are there for the hash check below, which expects the
  // hash of "Old subject" without the reply prefix or the spaces around it.
  articles[0].subject = "Re:  Old subject  ";
  articles[0].body = "Body\r\n";
  articles[0].references = "<a@x> <b@x>";
  Open(articles);
  file.reset();
  std::string idx = ReadWholeFile(GetArticleIdxName(kId));
  // Record 1 becomes layout 0 (its body state in IdHash), record 2 layout 1.
  for (int r = 1; r <= 2; ++r) {
    std::string& bytes = idx;
    // Records are 32 bytes and the first one is the header, so record r holds the article at
    // position r - 1.
    const std::size_t at = static_cast<std::size_t>(r) * 32;
    bytes[at + 23] = static_cast<char>(r == 1 ? 0x00 : 0x01);  // Flags high byte: version, body state
    if (r == 1) {
      // Writes the value 1 with its low byte first. The two hashes cleared next can then only come
      // back from the stored texts.
      for (int k = 4; k < 8; ++k) bytes[at + k] = k == 4 ? 1 : 0;  // IdHash 1: a body is stored
      for (int k = 12; k < 20; ++k) bytes[at + k] = 0;              // no hashes yet
    }
  }
  WriteWholeFile(GetArticleIdxName(kId), idx);
  file = std::make_unique<ArticleFile>(owner, waiting, kId);
  SetIntParam(Setting::PurgingPurgeOnNewHeaders, 0);
  Merge({Xover(700, "New", "<n@x>", stored[0].date + 5)});
  ASSERT_EQ(file->GetCount(), 3u);
  for (long p = 0; p < 2; ++p) EXPECT_EQ(GetRecordVersion(Record(p)), 2) << p;
  const ArticleRec upgraded = Record(0);
  EXPECT_EQ(GetBodyState(upgraded), kBodyStored);
  EXPECT_TRUE(upgraded.Flags & kArticleHadBody);
  EXPECT_EQ(upgraded.IdHash, HashString("<0@test>"));
  EXPECT_EQ(upgraded.SubjectHash, HashString("Old subject"));
  // The parent is the last of the references, and two of them are enough to set the flag checked
  // next.
  EXPECT_EQ(upgraded.ParentHash, HashString("<b@x>"));
  EXPECT_TRUE(upgraded.Flags & kArticleManyReferences);
}

TEST_F(ArticleMergeTest, AFailedCommitLeavesTheDatabaseAsItWas) {
  DefGroupProps props = Props();
  // Article 1 is the only one without a body, so this action removes it once a merge succeeds. The
  // failed merge must leave it in place.
  props.ReadNoBodyAction = 2;
  std::vector<TestArticle> articles(3);
  for (TestArticle& a : articles) a.body = std::string(3000, 'x');
  articles[1].body.clear();
  Open(articles, props);
  file->MarkArticleRead(2, false);
  DWORD size, used, needed;
  file->GetDataStats(size, used, needed);
  // A directory under that name keeps the merge from creating its file there, so it throws after
  // work has begun. Removing the directory lets the same merge succeed below.
  ASSERT_EQ(::mkdir(file->GetTidName().c_str(), 0700), 0);
  EXPECT_THROW(Merge({Xover(700, "New", "<n@x>", stored[0].date)}), XError);
  DWORD sizeAfter, usedAfter;
  file->GetDataStats(sizeAfter, usedAfter, needed);
  // At least as much, not the same: the new header's text may have been written before the
  // failure. What must not happen is that article 1's text is freed while the old index still
  // names it.
  EXPECT_GE(usedAfter, used) << "no stored text was given back";
  EXPECT_EQ(file->GetCount(), 3u);
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"Article 0", "Article 1", "Article 2"}));
  EXPECT_EQ(Members(file->Unread()), Positions{2});
  ::rmdir(file->GetTidName().c_str());
  Merge({Xover(700, "New", "<n@x>", stored[0].date + 1)});
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"Article 0", "Article 2", "New"}));
  DWORD usedAtTheEnd;
  file->GetDataStats(sizeAfter, usedAtTheEnd, needed);
  EXPECT_EQ(usedAtTheEnd, usedAfter) << "one new header text in, the purged article's text out";
}

// The header texts reach the data file while the reply arrives, some thousand at a time, from
// the parse thread when it runs. A write that fails there may have lost texts of headers taken
// before it, so the merge fails too, even once the disk takes writes again, and the database
// stays as it was.
TEST_F(ArticleMergeTest, HeaderTextsWrittenWhileTheReplyArrivesAreAllStoredOrNoneIs) {
  // Two whole batches: none is left for the merge to write itself.
  constexpr int kHeaders = 2048;
  for (const bool onThread : {false, true})
  for (const bool diskFull : {false, true}) {
    SCOPED_TRACE(std::string(diskFull ? "disk full" : "written") + (onThread ? " on the thread" : ""));
    Open(std::vector<TestArticle>(2));
    std::unique_ptr<NewArticlesBuf> buffer = file->CreateNewArticlesBuf(kRetrieveNew, kHeaders, kServerFirst, 100000, 0);
    if (onThread) buffer->ParseXoverOnThread();
    std::vector<std::string> expected = Subjects();
    std::optional<CrashAtStep> full;
    // From step 0 on each change to the disk fails, which stands for a full disk. It is switched
    // on after the database and the buffer exist, so only the writes of header texts are hit.
    if (diskFull) full.emplace(0, false);
    bool failed = false;
    try {
      for (int i = 0; i < kHeaders; ++i) {
        const std::string n = std::to_string(i);
        // Dates rise by a second per header and start after the stored articles, so the merged
        // order is the order of arrival and expected can be built alongside.
        buffer->AddReplyPiece(kPassXover, Xover(1000 + i, "Header " + n, "<h" + n + "@x>", stored[1].date + 1 + i), true);
        expected.push_back("Header " + n);
      }
      // The thread's writes are done, failed or not, once the reply has been taken in.
      if (onThread) buffer->X().Compact();
    } catch (const XError&) {
      failed = true;
    }
    // The failure has to show while the reply is taken in, not first in the merge.
    EXPECT_EQ(failed, diskFull);
    // The disk takes writes again from here, so the throw expected below can only come from the
    // buffer remembering its failed write.
    full.reset();
    BigArray<long> map(file->GetCount(), MapAllRemoved{});
    SetN wanted;
    if (diskFull) {
      EXPECT_THROW(file->MergeNewArticles(*buffer, map, wanted, true), XError);
      EXPECT_EQ(Subjects(), (std::vector<std::string>{"Article 0", "Article 1"}));
    } else {
      file->MergeNewArticles(*buffer, map, wanted, true);
      EXPECT_EQ(Subjects(), expected);
    }
  }
}

// A kill at any step of a merge, a write cut in half included, leaves the database as it was or
// as the merge makes it: the new index goes live only after the texts it names.
TEST_F(ArticleMergeTest, AKillAtAnyStepOfAMergeLeavesTheOldArticlesOrTheNew) {
  const std::vector<std::string> before{"Article 0", "Article 1"};
  const std::vector<std::string> after{"Article 0", "Article 1", "New 0", "New 1", "New 2"};
  for (const bool cut : {false, true}) {
    // One kill per round, each a step later than the last, until a merge finishes without reaching
    // its kill. Open() starts each round from the same two articles.
    for (int step = 0;; ++step) {
      Open(std::vector<TestArticle>(2));
      std::unique_ptr<NewArticlesBuf> buffer = file->CreateNewArticlesBuf(kRetrieveNew, 3, kServerFirst, 100000, 0);
      for (int i = 0; i < 3; ++i) {
        std::string line = Xover(1000 + i, "New " + std::to_string(i), "<n" + std::to_string(i) + "@x>",
                                 stored[1].date + 1 + i);
        buffer->AddXoverLine(line.data());
      }
      BigArray<long> map(file->GetCount(), MapAllRemoved{});
      SetN wanted;
      // Created only after the buffer is filled, so step 0 is the first change the merge itself
      // makes.
      std::optional<CrashAtStep> crash(std::in_place, step, cut);
      try {
        file->MergeNewArticles(*buffer, map, wanted, true);
      } catch (const XError&) {
      }
      // Buffer and file are destroyed while the kill still holds, so nothing they do on closing
      // can repair the database. Reached() has to be asked before the reset destroys the object,
      // and the reset has to come before the file is opened again.
      buffer.reset();
      file.reset();  // closed as by the kill: every change stays stopped
      const bool reached = crash->Reached();
      crash.reset();
      file = std::make_unique<ArticleFile>(owner, waiting, kId);
      const std::vector<std::string> subjects = Subjects();
      EXPECT_TRUE(subjects == before || subjects == after) << "step " << step << " cut " << cut;
      // The step lies beyond the last change, so the merge ran undisturbed and the old state is no
      // longer an acceptable result.
      if (!reached) {
        EXPECT_EQ(subjects, after);
        break;
      }
    }
  }
}

// A database at its limit: the oldest articles without a body that nobody keeps or marked go,
// and when something took their place while the headers came, the oldest new headers stay on
// the server, counted.
TEST_F(ArticleMergeTest, AFullDatabaseMakesRoomByItsOldestArticlesThatHoldNoPlace) {
  // Four places are free and ten headers come, so six articles must go. Positions 0 to 4 have
  // bodies, 5 is kept and 6 is marked, so the oldest that may go are 7 to 12, and 13 stays.
  std::vector<TestArticle> articles(kMaxDatabaseArticles - 4);
  for (std::size_t i = 0; i < 5; ++i) articles[i].body = "Body\r\n";
  Open(articles);
  file->SetKept(SetOf({5}), true);
  file->MarkForFileRetrieval(SetOf({6}));
  std::vector<std::string> lines;
  for (std::uint32_t n = 99991; n <= 100000; ++n) lines.push_back(Xover(n, "New", "<n" + std::to_string(n) + "@x>", Now()));
  const Outcome outcome = Merge(lines);
  ASSERT_EQ(file->GetCount(), kMaxDatabaseArticles);
  for (long p = 0; p < 7; ++p) EXPECT_GE(outcome.map[p], 0) << p;
  for (long p = 7; p < 13; ++p) EXPECT_EQ(outcome.map[p], -1) << p;
  EXPECT_GE(outcome.map[13], 0);
  EXPECT_EQ(file->Kept().GetCount(), 1u);

  // The database is full at this point, yet the buffer offers all 20 places, counting on articles
  // that could be removed in the merge.
  std::unique_ptr<NewArticlesBuf> buffer = file->CreateNewArticlesBuf(kRetrieveNew, 20, kServerFirst, 100020, 100000);
  EXPECT_EQ(buffer->X().GetCapacity(), 20u) << "room made by the bodiless";
  for (std::uint32_t n = 100001; n <= 100020; ++n) {
    std::string line = Xover(n, "Newer", "<n" + std::to_string(n) + "@x>", Now());
    buffer->AddXoverLine(line.data());
  }
  SetN everything;
  for (long p = 0; p < static_cast<long>(file->GetCount()); ++p) everything.Set(p);
  // Keeping everything after the buffer is filled takes away the room it counted on. The merge
  // then removes no old article, stores none of the 20 headers and reports them through
  // GetOlderLeft().
  file->SetKept(everything, true);
  BigArray<long> map(file->GetCount(), MapAllRemoved{});
  SetN wanted;
  file->MergeNewArticles(*buffer, map, wanted, true);
  EXPECT_EQ(file->GetCount(), kMaxDatabaseArticles);
  EXPECT_EQ(buffer->GetOlderLeft(), 20u);
  for (std::uint32_t p = 0; p < map.Count(); ++p) ASSERT_GE(map[p], 0) << p;
}

}  // namespace
