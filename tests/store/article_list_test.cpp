/*
 * Drives the article list of one group through its views, together with the group file, the list
 * cabinet and a ListSet. A change made through a view goes to the article file, sends notes to the
 * list's listeners and updates the unread count in the group's record. The fixture writes both
 * databases before the group file opens, so the order of its members matters. The last test feeds
 * a ListSet with notifications by hand to pin down how its cursor moves.
 */
#include <gtest/gtest.h>

#include <optional>

#include "store/article_list.h"
#include "store/msg_fields.h"
#include "store/cabinet.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "store/list_set.h"
#include "store/store_neighbours.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/message_box_test_hook.h"
#include "tests/support/crash_at_step.h"
#include "tests/support/group_db_fixture.h"

namespace {

class ArticleListTest : public GroupDbTest {
 protected:
  // Written before the group file opens below.
  bool written = [] {
    ResetMessageBoxes();
    WriteGroupFiles({{"comp.lang.c", kGroupSubscribed, 3}, {"rec.music", kGroupSubscribed, 4}, {"Inbox", kGroupFolder, 9}});
    std::vector<TestArticle> articles(6);
    for (TestArticle& a : articles) a.body = "Subject: x\r\n\r\nbody\r\n";
    // The last article has no body, so it is the one a request for bodies can still fetch.
    articles[5].body.clear();
    WriteArticleDatabase(4, articles);
    return true;
  }();
  // Must stay below the member that writes the files: members are initialized in the order they
  // are declared.
  GroupFileView groups{manager};
  // Index 1 is rec.music, whose id 4 names the article database written above.
  DocId List() { return groups.GetArticleListDocId(1); }
};

TEST_F(ArticleListTest, TheDatabaseIsOpenWhileAnyViewHoldsALock) {
  ArticleListView unlocked(manager, List(), false);
  EXPECT_FALSE(unlocked->IsOpen());
  auto first = std::make_unique<ArticleListView>(manager, List(), true);
  first->Lock();  // a view counts once
  ArticleListView second(manager, List(), true);
  EXPECT_EQ(second.GetList(), first->GetList());
  EXPECT_EQ(second->GetCount(), 6u);
  first.reset();
  EXPECT_TRUE(second->IsOpen());
  // This releases the view's one lock; the second call has nothing left to release and must not
  // upset the count.
  second.Unlock();
  second.Unlock();
  EXPECT_FALSE(unlocked->IsOpen());
  EXPECT_EQ(ArticleList::CountOf(manager, 4), 6u);
  // Group 9 has no article database, which counts as 0 and not as an error.
  EXPECT_EQ(ArticleList::CountOf(manager, 9), 0u);
}

TEST_F(ArticleListTest, ChangesReachTheViewsAndTheGroupsRecord) {
  ArticleListView view(manager, List(), true);
  NoteRecorder notes(manager, List());
  view->MarkArticleRead(2, false);
  // The two numbers are the first and last position changed, here both 2.
  EXPECT_EQ(notes.notes, (std::vector<Note>{{0, 2, 2, {}}}));
  EXPECT_EQ(groups.GetGroupFile()->GetItem(1).unread, 1);
  view->MarkAllRead(false);
  EXPECT_EQ(groups.GetGroupFile()->GetItem(1).unread, 6);
  view->MarkAllRead(true);
  EXPECT_EQ(groups.GetGroupFile()->GetItem(1).unread, 0);
  view->DeleteBodies(SetN());  // nothing to delete asks nothing
  EXPECT_TRUE(ShownMessageBoxes().empty());
  DocId article = view->GetArticleDocId(3);
  EXPECT_EQ(article.arg2, 3);
  EXPECT_EQ(article.name1, 4);
  EXPECT_EQ(view->GetName(), "rec.music");
}

// Keeping, watching, ignoring and marking for retrieval are the user's decisions: each reaches the
// disk at once, so that a kill while the group is open loses none (a kept message lost its mark
// and went with the next purge).
TEST_F(ArticleListTest, ExplicitMarksReachTheDiskAtOnce) {
  {
    // Declared before the view and so destroyed after it: the view closes while changes are still
    // stopped. Marks found below were therefore written by the calls that set them, not by
    // closing.
    std::optional<CrashAtStep> kill;
    ArticleListView view(manager, List(), true);
    view->SetKept(SetOf({1}), true);
    view->SetThreadState(SetOf({2}), 1);
    view->SetThreadState(SetOf({3}), 2);
    view->MarkForRetrieval(SetOf({5}), true);
    kill.emplace(0, false);  // from here on nothing reaches the disk, as after a kill
  }
  ArticleListView again(manager, List(), true);
  EXPECT_TRUE(again->GetItem(1, 2).kept);
  EXPECT_EQ(again->GetItem(2, 3).threadState, 1);
  EXPECT_EQ(again->GetItem(3, 4).threadState, 2);
  EXPECT_TRUE(again->GetItem(5, 6).marked);
}

TEST_F(ArticleListTest, ARefusedRetrievalLeavesNothingWaiting) {
  ArticleListView view(manager, List(), true);
  NoteRecorder notes(manager, List());
  SetN queued;
  GetStoreNeighbours().queueRetrieveBodiesTask = [&](const DocId&, const SetN& positions, bool) {
    queued = positions;
    // Refuses the task, so the list has to take back what it had marked as waiting.
    return false;
  };
  view->RetrieveBodies(SetOf({1, 5}), true);
  EXPECT_EQ(Members(queued), (std::vector<std::uint32_t>{5}));  // only the one without a body
  EXPECT_TRUE(view->GetWaiting().IsEmpty());
  // Two notes, each spanning 1 to 5, the range that was asked for, although 5 alone was queued.
  EXPECT_EQ(notes.notes, (std::vector<Note>{{0, 1, 5, {}}, {0, 1, 5, {}}}));
}

TEST_F(ArticleListTest, TheGroupsItemFollowsTheListCabinet) {
  ArticleListView view(manager, List(), true);
  NoteRecorder cabinet(manager, DocId::MakeListCabinet());
  // Without this the deletions would ask for confirmation.
  SetIntParam(Setting::ConfirmDeleteGroup, 0);
  // Removing comp.lang.c moves rec.music from index 1 to 0; the second deletion at index 0 then
  // removes rec.music itself.
  groups.GetGroupFile()->DeleteRecords(SetOf({0}));
  EXPECT_EQ(view->GetCabinetIndex(), 0);
  groups.GetGroupFile()->DeleteRecords(SetOf({0}));
  EXPECT_EQ(view->GetCabinetIndex(), -1);
  EXPECT_EQ(view->GetCount(), 0u);  // a deleted group's list is emptied
}

TEST_F(ArticleListTest, AListSetFollowsTheListsRenumbering) {
  ArticleListView view(manager, List(), true);
  ListSet work(manager, List(), SetOf({1, 3, 4}));
  EXPECT_EQ(work.Next(), 1);
  SetIntParam(Setting::ConfirmDeleteArticle, 0);
  view->DeleteArticles(SetOf({0, 3}));  // 1 -> 0, 3 gone, 4 -> 2
  EXPECT_EQ(Members(work), (std::vector<std::uint32_t>{0, 2}));
  // The cursor is the position where the search goes on: 2 after returning 1. Position 0 is
  // deleted, so it becomes 1, and the search goes on to member 2.
  EXPECT_EQ(work.GetCursor(), 1);  // position 2 became 1
  EXPECT_EQ(work.Next(), 2);
  EXPECT_EQ(work.Next(), -1);
  EXPECT_EQ(work.GetCursor(), 3);
}

TEST_F(ArticleListTest, MessagesAreCopiedMovedAndAddedToAFolder) {
  ArticleListView view(manager, List(), true);
  ArticleListView inbox(manager, groups.GetArticleListDocId(2), true);
  NoteRecorder watcher(manager, groups.GetArticleListDocId(2));
  // The last argument chooses between copying, which leaves the source at 6 articles, and moving,
  // which takes it to 5 below.
  EXPECT_TRUE(view->CopyToFolder(SetOf({0, 1}), 2, false));
  EXPECT_EQ(inbox->GetCount(), 2u);
  EXPECT_EQ(view->GetCount(), 6u);
  EXPECT_TRUE(view->CopyToFolder(SetOf({2}), 2, true));
  EXPECT_EQ(inbox->GetCount(), 3u);
  EXPECT_EQ(view->GetCount(), 5u);
  EXPECT_FALSE(watcher.notes.empty());  // the folder's list was put in its order for its views

  MsgFields fields;
  fields.Set(kFieldSubject, "added");
  ArticleRec record;
  // BeginMessage prepares the record and opens the writer. The text goes through the writer, and
  // EndMessage takes it over together with the same record, so the three steps belong in this
  // order.
  std::unique_ptr<OStreamFile> writer = inbox->BeginMessage(fields, record);
  const std::string message = "Subject: added\r\n\r\ntext\r\n";
  writer->Write(message.data(), static_cast<unsigned>(message.size()));
  inbox->EndMessage(std::move(writer), record, 1, false);
  EXPECT_EQ(inbox->GetCount(), 4u);
  EXPECT_EQ(groups.GetGroupFile()->GetItem(2).unread, static_cast<std::int32_t>(inbox->File().GetUnreadCount()));
  std::uint16_t sample = 9;
  EXPECT_EQ(inbox.GetEmptyGroupAction(sample), 0);
  EXPECT_EQ(sample, 0);
}

TEST(ListSetTest, TheCursorMovesWithItsPositionOrStays) {
  IniFixture ini;
  DocMgr manager;
  manager.RegisterDocType(new GroupFileIndexEntry);
  ListSet empty(manager, DocId::MakeGroupFile());
  EXPECT_EQ(empty.Next(), -1);
  EXPECT_EQ(empty.GetCursor(), -1);

  ListSet set(manager, DocId::MakeGroupFile(), SetOf({2, 5, 7}));
  EXPECT_EQ(set.Next(), 2);
  EXPECT_EQ(set.Next(), 5);
  // Starts with each position staying put. Then 2 and 6 change places and 7 is removed, so the
  // members {2, 5, 7} become {5, 6}.
  BigArray<long> moves(8);
  for (long i = 0; i < 8; ++i) moves[i] = i;
  moves[6] = 2;
  moves[2] = 6;
  moves[7] = -1;  // a removed member is never returned
  set.Notify(kNotifyReindexed, 0, reinterpret_cast<LPARAM>(&moves));
  // After returning 5 the cursor stood at 6, which moved to 2. Member 2, already returned, now
  // lies ahead as 6 and comes up again.
  EXPECT_EQ(set.GetCursor(), 2);
  EXPECT_EQ(set.Next(), 5);
  EXPECT_EQ(set.Next(), 6);
  EXPECT_EQ(set.Next(), -1);
  BigArray<long> gone(8, MapRemoved{7, 1});
  set.Notify(kNotifyReindexed, 0, reinterpret_cast<LPARAM>(&gone));
  EXPECT_EQ(set.GetCursor(), 7);  // its own position removed: the cursor stays
  // This note carries no map, so the members are kept.
  set.Notify(kNotifyAllChanged, 0, 0);
  EXPECT_EQ(Members(set), (std::vector<std::uint32_t>{5, 6}));
}

}  // namespace
