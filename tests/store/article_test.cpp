/*
 * Tests articles opened as documents: the text they show, how they stay with their message when
 * positions change, and the toggles for a single message. The fixtures write a group file and its
 * article database before the group view opens. Articles are then reached by a DocId from the
 * article list and stay open as long as a View holds them.
 */
#include <gtest/gtest.h>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "store/article.h"
#include "store/cabinet.h"
#include "store/list_set.h"
#include "store/sort_orders.h"
#include "store/group_file_view.h"
#include "store/msg_field_list.h"
#include "tests/support/group_db_fixture.h"

namespace {

// Uses the stored length, so the buffer need not end with a zero.
std::string TextOf(TextBuf& text) { return std::string(text.GetPtr(0), text.GetLength()); }

class ArticleTest : public GroupDbTest {
 protected:
  // This initializer is here for its side effect. Members are set up in declaration order, so the
  // files are on disk before groups opens them; declared after groups, it would run too late.
  bool written = [] {
    WriteGroupFiles({{"comp.lang.c", kGroupSubscribed, 7}});
    std::vector<TestArticle> articles(3);
    articles[0].body = "Subject: first\r\nFrom: a@example.org\r\n\r\nfirst body\r\n";
    articles[1].body = "Subject: mailed\r\nFrom: b@example.org\r\nTo: c@example.org\r\nX-Other: y\r\n\r\nmail body\r\n";
    articles[1].flags = 0x20;  // an e-mail message
    articles[2].body = "Subject: third\r\n\r\nthird body\r\n";
    // Dates 1000 seconds apart make article 0 the oldest, which the test of the changed order
    // relies on.
    for (int i = 0; i < 3; ++i) articles[i].date += i * 1000;
    WriteArticleDatabase(7, articles);
    // The chosen header fields are held in static lists, so they are reset here and in the
    // destructor to keep one test's settings out of the next.
    FieldListStatics::Reset();
    return true;
  }();
  GroupFileView groups{manager};

  ArticleTest() { manager.RegisterDocType(new ArticleIndexEntry); }
  ~ArticleTest() override { FieldListStatics::Reset(); }
  // The id is for the message at this position at the time of the call. After a deletion or a new
  // order the same position gives another message.
  DocId ArticleAt(long position) {
    ArticleListView list(manager, groups.GetArticleListDocId(0), true);
    return list->GetArticleDocId(position);
  }
  Article& Open(View& view) { return *static_cast<Article*>(view.GetDocument()); }
};

TEST_F(ArticleTest, TheTextShowsTheChosenFieldsThenTheBody) {
  View first(manager, ArticleAt(0));
  EXPECT_EQ(TextOf(Open(first).GetText(false)), "first body\r\n");  // no news fields chosen
  EXPECT_EQ(TextOf(Open(first).GetText(true)).find("Subject: first\r\nFrom: a@example.org\r\n\r\nfirst body"), 0u);

  View mail(manager, ArticleAt(1));
  EXPECT_EQ(TextOf(Open(mail).GetText(false)),
            "To: c@example.org\r\nSubject: mailed\r\nFrom: b@example.org\r\nDate: \r\n\r\nmail body\r\n");

  // Field names match without regard to case. A leading ! shows a field even when the message
  // lacks it, hence the empty Newsgroups line, and the unknown name is dropped. The new setting
  // takes effect only after the Reset that follows.
  SetStringParam(Setting::ArticleNewsBaseFields, "subject, !Newsgroups,bogus");
  FieldListStatics::Reset();
  EXPECT_EQ(TextOf(Open(first).GetText(false)), "Subject: first\r\nNewsgroups: \r\n\r\nfirst body\r\n");
}

TEST_F(ArticleTest, AnOpenArticleFollowsItsMessageThroughARenumbering) {
  View third(manager, ArticleAt(2));
  NoteRecorder notes(manager, ArticleAt(2));
  Article& article = Open(third);
  ASSERT_EQ(notes.GetDocument(), third.GetDocument());
  // Turns off the confirmation so that Delete runs without an answer from a user.
  SetIntParam(Setting::ConfirmDeleteArticle, 0);
  {
    View first(manager, ArticleAt(0));
    Open(first).Delete();
  }
  // Deleting the article at 0 moves the open one from 2 to 1, and the id held by its view changes
  // with it.
  EXPECT_EQ(article.GetPosition(), 1);
  EXPECT_EQ(third.GetDocId().arg2, 1);
  EXPECT_EQ(manager.IsDocumentOpen(ArticleAt(1)), true);
  EXPECT_NE(TextOf(article.GetText(false)).find("third body"), std::string::npos);
  EXPECT_FALSE(notes.notes.empty());
  EXPECT_EQ(notes.notes.back(), (Note{0, 0, 0, {}}));
  article.Delete();
  // The view still holds the document after its message is deleted, so the object stays usable but
  // has no position and an empty selection.
  EXPECT_EQ(article.GetPosition(), -1);
  EXPECT_FALSE(article.IsValid());
  EXPECT_TRUE(article.GetSelection().IsEmpty());
}

TEST_F(ArticleTest, AnArticleKeepsItsMessageWhenTheGroupsOrderChanges) {
  View first(manager, ArticleAt(0));
  Article& article = Open(first);
  ListSet work(manager, groups.GetArticleListDocId(0), SetOf({0, 1}));
  // Handing out 0 moves the cursor on to 1.
  EXPECT_EQ(work.Next(), 0);
  NoteRecorder cabinet(manager, DocId::MakeCabinet(0));
  Cabinet* all = static_cast<Cabinet*>(cabinet.GetDocument());
  static_cast<GroupCabinet*>(all)->SetSortOrder(SetOf({0}), kSortDateDescending);
  EXPECT_EQ(article.GetPosition(), 2);
  EXPECT_NE(TextOf(article.GetText(false)).find("first body"), std::string::npos);
  // Newest first exchanges 0 and 2 and leaves 1 in place. The walk goes on by the new positions,
  // so the message handed out as 0 comes up again as 2.
  EXPECT_EQ(Members(work), (std::vector<std::uint32_t>{1, 2}));
  EXPECT_EQ(work.GetCursor(), 1);  // the message at the cursor stayed in the middle
  EXPECT_EQ(work.Next(), 1);
  EXPECT_EQ(work.Next(), 2);
}

TEST_F(ArticleTest, TogglesActOnTheOneMessage) {
  View first(manager, ArticleAt(0));
  Article& article = Open(first);
  article.ToggleKeep();
  EXPECT_TRUE(article.GetItem().kept);
  // The result fits the state before the call: false when the thread becomes ignored, with state
  // 2, and true when it was ignored already.
  EXPECT_TRUE(article.ToggleIgnoreThread() == false);
  EXPECT_EQ(article.GetItem().threadState, 2);
  EXPECT_TRUE(article.ToggleIgnoreThread());
  article.MarkRead(false);
  EXPECT_TRUE(article.GetItem().unread);
}

// A message too long for the text shows as much as fits and says that it was cut, whether it is
// shown through the chosen header fields or raw with all of them.
class LongArticleTest : public GroupDbTest {
 protected:
  // Must be declared before written, whose initializer puts this text into the database. The
  // numbered lines make a gap or a shift visible in the comparison, and 70000 bytes are more than
  // an article can show.
  std::string longBody = [] {
    std::string body;
    for (int i = 0; body.size() < 70000; ++i) body += "line " + std::to_string(i) + " of a long message\r\n";
    return body;
  }();
  bool written = [this] {
    WriteGroupFiles({{"comp.lang.c", kGroupSubscribed, 7}});
    std::vector<TestArticle> articles(2);
    articles[0].body = "Subject: long\r\n\r\n" + longBody;
    articles[1].body = "Subject: short\r\n\r\n" + longBody.substr(0, 59000);
    WriteArticleDatabase(7, articles);
    FieldListStatics::Reset();
    return true;
  }();
  GroupFileView groups{manager};

  LongArticleTest() { manager.RegisterDocType(new ArticleIndexEntry); }
  ~LongArticleTest() override { FieldListStatics::Reset(); }
  // Copies the text into a string before the view closes, so the result does not depend on the
  // open article.
  std::string TextAt(long position, bool allHeaders) {
    ArticleListView list(manager, groups.GetArticleListDocId(0), true);
    View article(manager, list->GetArticleDocId(position));
    return TextOf(static_cast<Article*>(article.GetDocument())->GetText(allHeaders));
  }
};

TEST_F(LongArticleTest, AMessageTooLongToShowEndsWithTheNoteThatItWasCut) {
  const std::string note = "cannot display messages longer than 60k bytes";
  for (bool allHeaders : {false, true}) {
    SCOPED_TRACE(allHeaders);
    const std::string cut = TextAt(0, allHeaders);
    EXPECT_NE(cut.find(note), std::string::npos);
    EXPECT_LE(cut.size(), TextBuf::kMaxLength + 2);
    const std::size_t body = cut.find("line 0 ");
    ASSERT_NE(body, std::string::npos);
    // What stands between the first body line and the note must equal the beginning of the long
    // body, so that shortening costs only the end of the message.
    EXPECT_EQ(cut.compare(body, cut.find("\r\n[Sorry!") - body, longBody, 0, cut.find("\r\n[Sorry!") - body), 0);

    const std::string whole = TextAt(1, allHeaders);
    EXPECT_EQ(whole.find(note), std::string::npos);
    EXPECT_NE(whole.find(longBody.substr(0, 59000)), std::string::npos);
  }
}

}  // namespace
