#include "store/thread_builder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/hash_string.h"
#include "tests/support/ini_fixture.h"

namespace {

struct Article {
  const char* id;
  std::vector<const char*> references;  // nearest ancestor first
  const char* subject;
  std::int32_t date;
  int state;  // thread state of its position on entry
};

// Ancestors from the references of the fixture, as the reference lists and cursors give them.
class FixtureWalk : public AncestorWalk {
 public:
  explicit FixtureWalk(const std::vector<Article>& articles) : articles(articles) {}
  std::uint32_t First(std::uint32_t place, ArticleRec&) override {
    current = &articles[place - 1];
    next = 0;
    return Next();
  }
  std::uint32_t Next() override {
    return next < current->references.size() ? HashString(current->references[next++]) : 0;
  }

 private:
  const std::vector<Article>& articles;
  const Article* current = nullptr;
  std::size_t next = 0;
};

struct Threaded {
  std::string order;       // ids in the new order, each with its depth: "a0 b1"
  std::string starts;      // ids that start a thread
  std::string ends;        // ids that end one
  std::string states;      // thread state per position
  std::vector<long> map;   // old position to new
};

Threaded Thread(const std::vector<Article>& articles, ThreadOptions options) {
  const auto count = static_cast<std::uint32_t>(articles.size() + 1);
  BigArray<ArticleRec> records(count);
  TriSet threads;
  std::map<std::uint32_t, std::string> names;
  for (std::uint32_t place = 1; place < count; ++place) {
    const Article& a = articles[place - 1];
    records[place] = ArticleRec{};
    records[place].TextBlock = place;
    records[place].IdHash = HashString(a.id);
    records[place].SubjectHash = HashString(a.subject);
    records[place].Date = a.date;
    records[place].Number = place;
    threads.SetState(place - 1, a.state);
    names[place] = a.id;
  }
  std::vector<std::uint32_t> q(count);
  BigArray<long> map(count - 1, MapAllRemoved{});
  FixtureWalk walk(articles);
  BuildThreads(records, q.data(), count, map, threads, walk, options);
  Threaded out;
  for (std::uint32_t place = 1; place < count; ++place) {
    const ArticleRec& r = records[place];
    const std::string& name = names[r.TextBlock];
    out.order += (place > 1 ? " " : "") + name + std::to_string((r.Links & kLinkDepthMask) >> kLinkDepthShift);
    if (r.Links & kLinkThreadStart) out.starts += name;
    if (r.Links & kLinkThreadEnd) out.ends += name;
    out.states += std::to_string(threads.GetState(place - 1));
  }
  for (std::uint32_t i = 0; i + 1 < count; ++i) out.map.push_back(map[i]);
  return out;
}

// a's thread: b and c (whose parent x is missing) answer a, d and g answer b on the same date;
// e answers a under another subject, which f started earlier; h and i name each other as parent;
// j names itself first.
const std::vector<Article> kFixture = {
    {"<a>", {}, "S1", 100, kThreadNone},
    {"<b>", {"<a>"}, "S1", 200, kThreadNone},
    {"<c>", {"<x>", "<a>"}, "S1", 300, kThreadNone},
    {"<d>", {"<b>", "<a>"}, "S1", 250, kThreadIgnored},
    {"<e>", {"<a>"}, "S2", 150, kThreadWatched},
    {"<f>", {}, "S2", 50, kThreadIgnored},
    {"<g>", {"<b>", "<a>"}, "S1", 250, kThreadNone},
    {"<h>", {"<i>"}, "S3", 400, kThreadNone},
    {"<i>", {"<h>"}, "S3", 410, kThreadNone},
    {"<j>", {"<j>", "<a>"}, "S1", 500, kThreadNone},
};

class ThreadBuilderTest : public testing::Test {
 protected:
  IniFixture ini;
};

TEST_F(ThreadBuilderTest, RepliesGoUnderTheirNearestStoredAncestorBySubjectAndDate) {
  const Threaded t = Thread(kFixture, {true, true});
  EXPECT_EQ(t.order, "<f>0 <e>1 <a>0 <b>1 <g>2 <d>2 <c>1 <j>1 <h>0 <i>1");
  EXPECT_EQ(t.starts, "<f><a><h>");
  EXPECT_EQ(t.ends, "<e><j><i>");
  // Watched wins over ignored; one ignored article ignores its whole thread.
  EXPECT_EQ(t.states, "1122222200");
  EXPECT_EQ(t.map, (std::vector<long>{2, 3, 6, 5, 1, 0, 4, 8, 9, 7}));
}

TEST_F(ThreadBuilderTest, SubjectOptionsDecideWhereANewSubjectGoes) {
  // The reply under another subject stays with its parent.
  EXPECT_EQ(Thread(kFixture, {false, true}).order, "<f>0 <a>0 <e>1 <b>1 <g>2 <d>2 <c>1 <j>1 <h>0 <i>1");
  // It starts a thread of its own and joins no other.
  EXPECT_EQ(Thread(kFixture, {true, false}).order, "<f>0 <a>0 <b>1 <g>2 <d>2 <c>1 <j>1 <e>0 <h>0 <i>1");
  // Without either, threads of one subject stay apart.
  const std::vector<Article> apart = {{"<p>", {}, "S", 10, 0}, {"<q>", {}, "S", 20, 0}, {"<r>", {"<p>"}, "T", 30, 0}};
  EXPECT_EQ(Thread(apart, {false, false}).order, "<p>0 <r>1 <q>0");
  EXPECT_EQ(Thread(apart, {true, true}).order, "<p>0 <q>1 <r>0");
}

TEST_F(ThreadBuilderTest, EveryArticleOfALoopGetsExactlyOnePlace) {
  // Three articles that are each other's parents, and one whose only reference is itself.
  const std::vector<Article> loops = {
      {"<l1>", {"<l3>"}, "L", 30, 0}, {"<l2>", {"<l1>"}, "L", 20, 0}, {"<l3>", {"<l2>"}, "L", 10, 0},
      {"<self>", {"<self>"}, "M", 5, 0}, {"<under>", {"<l2>"}, "L", 40, 0},
  };
  const Threaded t = Thread(loops, {true, true});
  // The loop is cut at its earliest article, l3; l1 names it as parent.
  EXPECT_EQ(t.order, "<self>0 <l3>0 <l1>1 <l2>2 <under>3");
  EXPECT_EQ(t.starts, "<self><l3>");
  std::vector<long> sorted = t.map;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<long>{0, 1, 2, 3, 4}));
}

TEST_F(ThreadBuilderTest, DepthIsStoredUpTo15) {
  std::vector<std::string> ids;
  for (int i = 0; i < 20; ++i) ids.push_back("<deep" + std::to_string(i) + ">");
  std::vector<Article> chain;
  for (int i = 0; i < 20; ++i)
    chain.push_back({ids[i].c_str(), i ? std::vector<const char*>{ids[i - 1].c_str()} : std::vector<const char*>{},
                     "Deep", 100 + i, 0});
  const Threaded t = Thread(chain, {true, true});
  std::string expected;
  for (int i = 0; i < 20; ++i) expected += (i ? " " : "") + ids[i] + std::to_string(std::min(i, 15));
  EXPECT_EQ(t.order, expected);
  EXPECT_EQ(t.starts, "<deep0>");
  EXPECT_EQ(t.ends, "<deep19>");
}

TEST_F(ThreadBuilderTest, LongChainsAreNumberedWithoutDeepRecursion) {
  std::vector<std::string> ids;
  for (int i = 0; i < 30000; ++i) ids.push_back("<c" + std::to_string(i) + ">");
  std::vector<Article> chain;
  for (int i = 0; i < 30000; ++i)
    chain.push_back({ids[i].c_str(), i ? std::vector<const char*>{ids[i - 1].c_str()} : std::vector<const char*>{},
                     "Chain", i, 0});
  const Threaded t = Thread(chain, {true, true});
  EXPECT_EQ(t.map.front(), 0);
  EXPECT_EQ(t.map.back(), 29999);
  EXPECT_EQ(t.starts, "<c0>");
}

// Articles without replies come in date order, earlier dates before 1970 included, and those of
// one date by article number whatever their place: in a few and in many.
TEST_F(ThreadBuilderTest, ArticlesOfOneDateComeByNumberAndDatesInSignedOrder) {
  for (const std::uint32_t articles : {40u, 9000u}) {
    const std::uint32_t count = articles + 1;
    BigArray<ArticleRec> records(count);
    for (std::uint32_t place = 1; place < count; ++place) {
      records[place] = ArticleRec{};
      records[place].IdHash = place;
      records[place].SubjectHash = place;
      records[place].Date = static_cast<std::int32_t>((place * 7919) % 13) * 40000 - 200000;
      records[place].Number = 1000000 - (place * 104729) % articles;
    }
    std::vector<std::uint32_t> q(count);
    ParentHashWalk walk;
    ThreadArticles(records, q.data(), count, walk, {true, false});
    for (std::uint32_t i = 2; i < count; ++i) {
      const ArticleRec& before = records[q[i - 1]];
      const ArticleRec& after = records[q[i]];
      ASSERT_TRUE(before.Date < after.Date || (before.Date == after.Date && before.Number < after.Number))
          << articles << " articles, position " << i;
    }
  }
}

}  // namespace
