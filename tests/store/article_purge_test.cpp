/*
 * Checks purging at two levels. The rule table calls PurgeRules::Judge on hand-made records with a
 * fixed present, while the fixture tests write a database, give it its own purge properties, run
 * ArticleFile::Purge and then look at the remaining records, the kept and unread sets and the
 * owner's notifications. Both state ages in days and turn them into dates by counting back. Purge
 * answers true when records went and false when only bodies went or nothing did.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/abs_date.h"
#include "store/article_file.h"
#include "store/article_state.h"
#include "store/def_group_props.h"
#include "store/purge_rules.h"
#include "tests/support/article_file_fixture.h"
#include "toolkit/progress_dlg.h"

namespace {

constexpr std::uint32_t kId = 0x55;
// The rule table judges against this time instead of the clock, so a record 11 days old is 950400
// seconds back on whatever day the test runs.
constexpr std::int32_t kNow = 1700000000;
constexpr std::int32_t kDay = 86400;
using Positions = std::vector<std::uint32_t>;

// Values of the action properties. Without a body, 0 deletes an article that is gone, 1 deletes
// after the day limit, 2 deletes at once and 3 keeps. With a body, 0 deletes after the day limit,
// 1 deletes at once, 2 deletes just the body and 3 keeps.
enum Action : std::uint16_t { kA0, kA1, kA2, kA3 };

// Own purge values: unread and read articles each with a without-bodies and a with-bodies
// action, all limits 10 days.
DefGroupProps PurgeProps(std::uint16_t unreadNoBody, std::uint16_t unreadBody, std::uint16_t readNoBody,
                         std::uint16_t readBody) {
  DefGroupProps props;
  props.UseDefaultPurge = DefGroupProps::kOwnValues;
  props.UnreadNoBodyAction = unreadNoBody;
  props.UnreadBodyAction = unreadBody;
  props.ReadNoBodyAction = readNoBody;
  props.ReadBodyAction = readBody;
  // One limit for the four kinds lets the cases use 9 days as younger and 11 days as older
  // throughout.
  props.UnreadNoBodyDays = props.UnreadBodyDays = props.ReadNoBodyDays = props.ReadBodyDays = 10;
  return props;
}

ArticleRec Record(int bodyState, int ageDays, std::uint16_t extraFlags = 0, std::uint16_t links = kOwnThread) {
  ArticleRec record;
  // The layout version has to be in Flags before SetBodyState runs, because the version decides
  // where the body state is stored.
  record.Flags = static_cast<std::uint16_t>((kArticleCurrentVersion << kArticleVersionShift) | extraFlags);
  SetBodyState(record, bodyState);
  // A record without a stored body carries kArticleHadBody only if the caller passes it in. The
  // two marked cases differ in just this bit: without it the article waits for its body, with it
  // the article is deleted.
  if (bodyState != kBodyStored && !(extraFlags & kArticleHadBody))
    record.Flags &= static_cast<std::uint16_t>(~kArticleHadBody);
  record.Date = kNow - ageDays * kDay;
  record.Links = links;
  return record;
}

// Properties a case does not exercise hold kA3, which keeps. Outside the ignored threads a delete
// verdict can therefore come only from the property that case is about, and picking the wrong one
// shows as a keep.
TEST(PurgeRulesTest, RuleTable) {
  using V = PurgeRules::Verdict;
  const V keep = PurgeRules::kKeep, del = PurgeRules::kDelete, body = PurgeRules::kDeleteBody;
  struct Case {
    const char* what;
    DefGroupProps props;
    ArticleRec record;
    // The thread state is 0 for a plain thread, 1 for a watched one and 2 for an ignored one.
    PurgeRules::Article article;  // unread, thread state, marked, gone
    V verdict;
  } cases[] = {
      // Without a body.
      {"gone, action 0", PurgeProps(kA3, kA3, kA0, kA3), Record(kBodyNone, 1), {false, 0, false, true}, del},
      {"still there, action 0", PurgeProps(kA3, kA3, kA0, kA3), Record(kBodyNone, 99), {false, 0, false, false}, keep},
      {"body gone, action 0", PurgeProps(kA3, kA3, kA0, kA3), Record(kBodyGone, 1), {false, 0, false, false}, del},
      {"older, action 1", PurgeProps(kA3, kA3, kA1, kA3), Record(kBodyNone, 11), {false, 0, false, false}, del},
      {"younger, action 1", PurgeProps(kA3, kA3, kA1, kA3), Record(kBodyNone, 9), {false, 0, false, false}, keep},
      {"action 2", PurgeProps(kA3, kA3, kA2, kA3), Record(kBodyNone, 0), {false, 0, false, false}, del},
      {"action 3", PurgeProps(kA3, kA3, kA3, kA3), Record(kBodyNone, 999), {false, 0, false, true}, keep},
      {"unread uses the unread action", PurgeProps(kA2, kA3, kA3, kA3), Record(kBodyNone, 0), {true, 0, false, false}, del},
      {"read uses the read action", PurgeProps(kA2, kA3, kA3, kA3), Record(kBodyNone, 0), {false, 0, false, false}, keep},
      // Watched or marked articles that never had a body wait for it.
      {"watched, never a body", PurgeProps(kA3, kA3, kA2, kA3), Record(kBodyNone, 0), {false, 1, false, false}, keep},
      {"marked, never a body", PurgeProps(kA3, kA3, kA2, kA3), Record(kBodyNone, 0), {false, 0, true, false}, keep},
      {"marked, a body came once", PurgeProps(kA3, kA3, kA2, kA3), Record(kBodyNone, 0, kArticleHadBody),
       {false, 0, true, false}, del},
      {"watched, body gone", PurgeProps(kA3, kA3, kA0, kA3), Record(kBodyGone, 0), {false, 1, false, false}, del},
      // With a body.
      {"older, body action 0", PurgeProps(kA3, kA3, kA3, kA0), Record(kBodyStored, 11), {false, 0, false, false}, del},
      {"younger, body action 0", PurgeProps(kA3, kA3, kA3, kA0), Record(kBodyStored, 9), {false, 0, false, false}, keep},
      {"body action 1", PurgeProps(kA3, kA3, kA3, kA1), Record(kBodyStored, 0), {false, 1, true, false}, del},
      {"body action 2", PurgeProps(kA3, kA3, kA3, kA2), Record(kBodyStored, 0), {false, 0, false, false}, body},
      {"body action 3", PurgeProps(kA3, kA3, kA3, kA3), Record(kBodyStored, 999), {false, 0, false, true}, keep},
      {"unread with a body", PurgeProps(kA3, kA1, kA3, kA3), Record(kBodyStored, 0), {true, 0, false, false}, del},
      // Ignored threads.
      {"ignored, not the last", PurgeProps(kA3, kA3, kA3, kA3), Record(kBodyNone, 0, 0, kFirstOfThread),
       {false, 2, false, false}, del},
      {"ignored, the last", PurgeProps(kA3, kA3, kA3, kA3), Record(kBodyNone, 0, 0, kLastOfThread),
       {false, 2, false, false}, keep},
      {"ignored with a body", PurgeProps(kA3, kA3, kA3, kA3), Record(kBodyStored, 0, 0, kFirstOfThread),
       {false, 2, false, false}, keep},
      {"ignored unread is judged as read", PurgeProps(kA3, kA3, kA2, kA3), Record(kBodyNone, 0, 0, kLastOfThread),
       {true, 2, false, false}, del},
  };
  // The ignored cases show the order of the rules. An article without a body goes even when every
  // action is 3, unless it ends its thread. The last one falls back to the ordinary actions and
  // counts as read, so an unread one with read action 2 is deleted.
  for (const Case& c : cases) EXPECT_EQ(PurgeRules(c.props, kNow).Judge(c.record, c.article), c.verdict) << c.what;
}

// Gives Purge a ProgressDlg to report to. The tests read its count back with GetDone: 7 after a
// database of seven articles, 0 after an empty one.
class Dialog : public ProgressDlg {
 public:
  Dialog() : ProgressDlg(nullptr, 20623, true) {}
};

class ArticlePurgeTest : public ArticleFileTest {
 protected:
  void Write(std::vector<TestArticle> articles) {
    // Purge takes no time argument, so the ages are counted back from the current time here and
    // not from kNow.
    const std::int32_t now = AbsDate::GetCurrentGmt().GetGmtSeconds();
    for (std::size_t i = 0; i < articles.size(); ++i) {
      // The subject records the position at writing time, so survivors can still be told apart
      // after a purge has shifted their positions.
      articles[i].subject = "Article " + std::to_string(i);
      articles[i].date = now - articles[i].date * kDay;  // given as age in days
    }
    Open(kId, articles);
  }

  Dialog dialog;
};

TEST_F(ArticlePurgeTest, PurgingOneDatabase) {
  // Read articles without bodies older than 10 days go; so do unread ones with bodies.
  std::vector<TestArticle> articles(7);
  // Positions 0 to 2 form a thread, 3 stands alone, 4 and 5 form a thread and 6 stands alone. With
  // the limit of 10 days, 0, 2 and 5 go by age. Article 4 is just as old but is in the kept set,
  // and 6 goes at an age of 1 day because action 1 on a stored body does not wait.
  const int ages[] = {20, 1, 20, 1, 20, 20, 1};
  const std::uint16_t links[] = {kFirstOfThread, kInsideThread, kLastOfThread, kOwnThread, kFirstOfThread,
                                 kLastOfThread, kOwnThread};
  for (std::size_t i = 0; i < articles.size(); ++i) {
    articles[i].date = ages[i];
    articles[i].links = links[i];
  }
  articles[6].body = "Body\r\n";
  Write(articles);
  file->SetGroupProps(PurgeProps(kA3, kA1, kA1, kA3));
  file->MarkArticleRead(6, false);
  file->SetKept(SetOf({4}), true);
  file->MarkArticleRead(3, false);
  // The preparation above may notify the owner too, and the count below is meant for Purge alone.
  owner.notifications.clear();

  EXPECT_TRUE(file->Purge(dialog));
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"Article 1", "Article 3", "Article 4"}));
  EXPECT_EQ(LinksOf(0), kOwnThread) << "the root and the end of its thread were purged";
  EXPECT_EQ(LinksOf(2), kOwnThread) << "the kept root now ends its thread";
  // The survivors 1, 3 and 4 move up to 0, 1 and 2, and the sets must move with them: kept 4
  // becomes 2 and unread 3 becomes 1.
  EXPECT_EQ(Members(file->Kept()), Positions{2});
  EXPECT_EQ(Members(file->Unread()), Positions{1});
  EXPECT_EQ(file->GetUnreadCount(), 1u);
  EXPECT_EQ(dialog.GetDone(), 7);
  ASSERT_EQ(owner.notifications.size(), 1u);
  // The map is indexed by old position and holds the new one, or -1 for a deleted article.
  EXPECT_EQ(owner.notifications[0].map, (std::vector<long>{-1, 0, -1, 1, 2, -1, -1}));
  // What is left has a reason to stay: Article 1 is young, Article 3 is unread without a body
  // under action 3, and Article 4 is kept.
  EXPECT_FALSE(file->Purge(dialog)) << "nothing more to purge";
}

// Body action 2 leaves the records in place. No position changes, so Purge returns false and the
// owner gets one general change notice instead of a position map.
TEST_F(ArticlePurgeTest, DeletingOnlyBodiesKeepsEveryRecord) {
  std::vector<TestArticle> articles(3);
  for (TestArticle& a : articles) {
    a.body = std::string(3000, 'b');
    a.date = 0;  // today: Write takes ages in days
  }
  articles[2].flags = kArticleAttachmentDecoded;
  articles[2].body = "X-Attachment: a.bin\r\n";
  Write(articles);
  file->SetGroupProps(PurgeProps(kA3, kA3, kA3, kA2));
  file->SetKept(SetOf({1}), true);
  owner.notifications.clear();
  DWORD size, usedBefore, needed, usedAfter;
  file->GetDataStats(size, usedBefore, needed);

  EXPECT_FALSE(file->Purge(dialog));
  EXPECT_EQ(file->GetCount(), 3u);
  // GetItem takes a start and an end past the last position, so (0, 1) is article 0 alone.
  EXPECT_EQ(file->GetItem(0, 1).displayState, kBodyNone);
  EXPECT_EQ(file->GetItem(1, 2).displayState, kBodyStored) << "kept";
  EXPECT_EQ(file->GetItem(2, 3).displayState, kBodyStored) << "only the note of a decoded attachment";
  ASSERT_EQ(owner.notifications.size(), 1u);
  EXPECT_EQ(owner.notifications[0].code, kNotifyAllChanged);
  file->GetDataStats(size, usedAfter, needed);
  EXPECT_LT(usedAfter, usedBefore);
  // Destroying the open file first means that the object created next has to get its state from
  // the disk.
  file.reset();
  ArticleFile again(owner, waiting, kId);
  ArticleRec record;
  ASSERT_TRUE(again.ReadRecord(0, record));
  EXPECT_EQ(GetBodyState(record), kBodyNone) << "the rewritten index holds the change";
  EXPECT_EQ(Members(again.Kept()), Positions{1});
}

// With no articles the result is the same false as for a purge that finds nothing, and the
// progress count stays at 0.
TEST_F(ArticlePurgeTest, AnEmptyDatabaseHasNothingToPurge) {
  Write({});
  EXPECT_FALSE(file->Purge(dialog));
  EXPECT_EQ(dialog.GetDone(), 0);
}

}  // namespace
