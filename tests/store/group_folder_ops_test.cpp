/*
 * Checks the operations that reorder or empty parts of the group database: adding, renaming and
 * deleting folders, changing subscriptions and properties, and marking whole groups read. A
 * rewrite keeps groups ahead of folders and sends a note with a map, indexed by old record number,
 * that gives the new number or -1 for a deleted record. Answers to message boxes are queued before
 * the call that asks, and the hooks of GetStoreNeighbours take the place of tasks and dialogs.
 */
#include <gtest/gtest.h>

#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/message_box_test_hook.h"
#include "store/article_file.h"
#include "store/article_list.h"
#include "store/retrieval_range.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "store/store_neighbours.h"
#include "tests/support/group_db_fixture.h"

namespace {

class GroupFolderOpsTest : public GroupDbTest {
 protected:
  // The tests count the boxes shown, so boxes and answers left from an earlier test have to go
  // first.
  GroupFolderOpsTest() { ResetMessageBoxes(); }
  void WriteSample() {
    WriteGroupFiles({
        {"comp.lang.c", kGroupSubscribed, 3, 1},
        {"rec.music", kGroupSubscribed, 1},
        {"Inbox", kGroupFolder, 5},
        {"Sent", kGroupFolder, 4},
    });
    // Only comp.lang.c, whose id is 3, gets an article database. The test of unsubscribing relies
    // on rec.music having none.
    WriteArticleDatabase(3, {TestArticle{}, TestArticle{}});
  }
  // Follows the view, so Open has to be called first.
  GroupFile& File() { return *view->GetGroupFile(); }
  std::unique_ptr<GroupFileView> view;
  void Open() { view = std::make_unique<GroupFileView>(manager); }
};

TEST_F(GroupFolderOpsTest, FoldersAreAddedInNameOrderAfterTheGroups) {
  Open();
  EXPECT_EQ(File().AddFolder("Inbox"), 0);
  EXPECT_EQ(ReadGroupFiles()[0].id, 1u);  // the first id of an empty database
  // The view is dropped before the files are replaced. Open builds the new view before it lets go
  // of an old one, so the two would otherwise share the document that is already open.
  view.reset();
  WriteSample();
  Open();
  NoteRecorder notes(manager, DocId::MakeGroupFile());
  EXPECT_TRUE(File().IsFolderNameFree("rec.music"));
  EXPECT_EQ(File().AddFolder("rec.music"), 3);  // a folder named like a group sorts after all groups
  const std::vector<GroupEntry> files = ReadGroupFiles();
  EXPECT_EQ(NamesOf(files), (std::vector<std::string>{"comp.lang.c", "rec.music", "Inbox", "rec.music", "Sent"}));
  EXPECT_EQ(files[3].flags, kGroupCurrentFormat | kGroupFolder | kGroupSortValid);
  // One more than 5, the highest id in the sample.
  EXPECT_EQ(files[3].id, 6u);
  // Records 0 to 2 keep their places, and Sent moves from 3 to 4 to make room for the new folder.
  EXPECT_EQ(notes.notes, (std::vector<Note>{{1, 0, 0, {0, 1, 2, 4}}}));
  EXPECT_FALSE(File().IsFolderNameFree("rec.music"));
}

TEST_F(GroupFolderOpsTest, ANewFolderNeverTakesAnIdWhoseFilesAreStillThere) {
  WriteSample();
  // A deleted group's files, written again by a task that was still at work on it.
  WriteArticleDatabase(6, {TestArticle{}});
  // The data file alone is enough to bar an id. The highest id in use is 5, and with files present
  // for 6 and 7 the folder gets 8.
  WriteWholeFile(GetArticleDatName(7), "x");
  Open();
  EXPECT_EQ(File().AddFolder("Archive"), 2);
  EXPECT_EQ(ReadGroupFiles()[2].id, 8u);
}

TEST_F(GroupFolderOpsTest, ARenamedFolderMovesToItsNewPlace) {
  WriteSample();
  Open();
  NoteRecorder notes(manager, DocId::MakeGroupFile());
  EXPECT_EQ(File().RenameFolder(2, "Trash"), 3);  // after Sent: the insertion point less one
  const std::vector<GroupEntry> files = ReadGroupFiles();
  EXPECT_EQ(NamesOf(files), (std::vector<std::string>{"comp.lang.c", "rec.music", "Sent", "Trash"}));
  EXPECT_EQ(files[3].id, 5u);
  // Inbox, renamed to Trash, goes from 2 to 3, and Sent moves up from 3 to 2.
  EXPECT_EQ(notes.notes, (std::vector<Note>{{1, 0, 0, {0, 1, 3, 2}}}));
  EXPECT_EQ(File().RenameFolder(0, "Archive"), -1);  // a group is no folder
  // Moving forward needs no correction: Archive belongs at 2, ahead of the record's old place, so
  // the insertion point is the final one.
  EXPECT_EQ(File().RenameFolder(3, "Archive"), 2);
  EXPECT_EQ(NamesOf(ReadGroupFiles()), (std::vector<std::string>{"comp.lang.c", "rec.music", "Archive", "Sent"}));
}

TEST_F(GroupFolderOpsTest, DeletingAskedFirstAboutAFolderThatReceivesMail) {
  WriteSample();
  Open();
  GetStoreNeighbours().isFolderInUse = [](const char* name) { return std::string(name) == "Inbox"; };
  // The refusal ends the deletion at once, so one box is shown and all four records stay.
  QueueMessageBoxAnswer(IDNO);
  EXPECT_FALSE(File().DeleteRecords(SetOf({2})));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_NE(ShownMessageBoxes()[0].text.find("Folder Inbox is being used"), std::string::npos);
  EXPECT_EQ(File().GetCount(), 4);
}

TEST_F(GroupFolderOpsTest, DeletingRewritesBothFilesAndEmptiesTheDeletedGroups) {
  WriteSample();
  Open();
  NoteRecorder notes(manager, DocId::MakeGroupFile());
  QueueMessageBoxAnswer(IDYES);
  EXPECT_TRUE(File().DeleteRecords(SetOf({0})));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_NE(ShownMessageBoxes()[0].text.find("delete group comp.lang.c"), std::string::npos);
  EXPECT_EQ(NamesOf(ReadGroupFiles()), (std::vector<std::string>{"rec.music", "Inbox", "Sent"}));
  // The deleted record maps to -1 and the three behind it each move up by one.
  EXPECT_EQ(notes.notes, (std::vector<Note>{{1, 0, 0, {-1, 0, 1, 2}}}));
  EXPECT_EQ(ReadArticleCount(3), 0u);
  EXPECT_TRUE(PathExists(HomePath("GRPIDX.BAK")));

  SetIntParam(Setting::ConfirmDeleteGroup, 0);  // several at once, asked nothing
  // These are the three records left by the first deletion, so both files end up with no bytes at
  // all.
  EXPECT_TRUE(File().DeleteRecords(SetOf({0, 1, 2})));
  EXPECT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ReadWholeFile(HomePath("GROUPS.IDX")), "");
  EXPECT_EQ(ReadWholeFile(HomePath("GROUPS.DAT")), "");
  EXPECT_EQ(notes.notes.back().map, (std::vector<long>{-1, -1, -1}));
}

TEST_F(GroupFolderOpsTest, UnsubscribingAsksAboutGroupsWithMessagesOnly) {
  WriteSample();
  Open();
  NoteRecorder subscribed(manager, DocId::MakeCabinet(1));
  File().SetSubscribed(SetOf({1}), false);  // rec.music has no database: nothing asked
  EXPECT_TRUE(ShownMessageBoxes().empty());
  // Cancel leaves the group subscribed and its messages in place; the No queued further down
  // unsubscribes it and empties its database.
  QueueMessageBoxAnswer(IDCANCEL);
  File().SetSubscribed(SetOf({0}), false);
  EXPECT_TRUE(File().GetItem(0).subscribed);
  QueueMessageBoxAnswer(IDNO);  // the messages go
  File().SetSubscribed(SetOf({0}), false);
  const CabinetItem item = File().GetItem(0);
  EXPECT_FALSE(item.subscribed);
  EXPECT_EQ(item.unread, 0);
  EXPECT_EQ(ReadArticleCount(3), 0u);
  File().SetSubscribed(SetOf({0, 2}), true);  // the folder stays as it is
  EXPECT_TRUE(File().GetItem(0).subscribed);
  EXPECT_FALSE(File().GetItem(2).subscribed);
  // With both groups unsubscribed, this cabinet held just the two folders, at 0 and 1. comp.lang.c
  // comes back ahead of them, so they move to 1 and 2.
  EXPECT_EQ(subscribed.notes.back(), (Note{1, 0, 0, {1, 2}}));
}

}  // namespace

namespace {

TEST_F(GroupFolderOpsTest, WholeGroupsAreMarkedReadAndTheirMarkedBodiesFetched) {
  WriteSample();
  WriteArticleDatabase(1, std::vector<TestArticle>(3));  // rec.music, bodies not stored yet
  Open();
  // A null set reaches both groups, and with false their unread counts come out as 2 and 3, the
  // full sizes of their databases.
  File().MarkGroupsRead(nullptr, false);
  EXPECT_EQ(File().GetItem(0).unread, 2);
  EXPECT_EQ(File().GetItem(1).unread, 3);
  const SetN one = SetOf({1});
  File().MarkGroupsRead(&one, true);
  EXPECT_EQ(File().GetItem(1).unread, 0);
  EXPECT_EQ(File().GetItem(0).unread, 2);

  {
    // Kept in a block of its own so that the view is gone before the marked bodies are requested.
    ArticleListView list(manager, File().GetArticleListDocId(1), true);
    list->MarkForRetrieval(SetOf({0, 2}), true);
  }
  EXPECT_TRUE(File().GetItem(1).marked);
  std::vector<std::uint32_t> asked;
  // Takes the place of the queued task and notes the positions it is given. It refers to a local
  // of this test, so it must not be called after the test returns.
  GetStoreNeighbours().queueRetrieveBodiesTask = [&](const DocId& id, const SetN& positions, bool) {
    EXPECT_EQ(id.name1, 1);
    asked = Members(positions);
    return true;
  };
  view->RetrieveMarkedBodies();
  EXPECT_EQ(asked, (std::vector<std::uint32_t>{0, 2}));

  DefGroupProps props = view->GetGroupPropsByName("nowhere", false);
  // A name without a record yields the default properties.
  EXPECT_EQ(props.MarkReadOnBodies, DefGroupProps::GetDefaults().MarkReadOnBodies);
}

}  // namespace

namespace {

TEST_F(GroupFolderOpsTest, PropertiesAreEditedForOneGroupOrSeveral) {
  WriteSample();
  Open();
  int runs = 0;
  // Edits the properties in place as the dialog would, and returning true accepts them.
  GetStoreNeighbours().runGroupPropsDlg = [&](DefGroupProps& props) {
    ++runs;
    props.UseDefaultMarkRead = DefGroupProps::kOwnValues;
    props.MarkReadOnBodies = 1;
    return true;
  };
  File().EditGroupProps(SetOf({0}));
  EXPECT_EQ(view->GetGroupPropsByName("comp.lang.c", false).MarkReadOnBodies, 1);
  EXPECT_EQ(view->GetGroupPropsByName("rec.music", false).UseDefaultMarkRead, DefGroupProps::GetDefaults().UseDefaultMarkRead);
  File().EditGroupProps(SetOf({1, 2}));  // the folder among them is left alone
  // The second call opened the dialog once for its whole set, not once for each record. The empty
  // set further down opens none.
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(view->GetGroupPropsByName("rec.music", false).MarkReadOnBodies, 1);
  // 5 is the id of Inbox, which had no article database; editing a set that includes the folder
  // must not create one.
  EXPECT_FALSE(ArticleList::Exists(5));
  File().EditGroupProps(SetN());
  EXPECT_EQ(runs, 2);
}

TEST_F(GroupFolderOpsTest, AnUnkeptSampleLeavesTheGroupToStartAfresh) {
  WriteGroupFiles({{"alt.sampled", 0, 7, 0, 0}});
  Open();
  ArticleListView list(manager, File().GetArticleListDocId(0), true);
  // Asking for a buffer in sample mode is the only sampling done here. The buffer is dropped
  // unused and the articles are written straight to disk.
  std::unique_ptr<NewArticlesBuf> buffer = list->CreateNewArticlesBuf(kRetrieveSample, 10, 1, 10);
  buffer.reset();
  // The sampled articles, as the retrieval would have stored them.
  list.Unlock();
  // The database is replaced while the list is unlocked, and the list is locked again before it is
  // used.
  WriteArticleDatabase(7, std::vector<TestArticle>(2));
  list.Lock();
  File().SetHighestArticle(0, 10);
  QueueMessageBoxAnswer(IDNO);
  list->AskKeepSample();
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Keep the messages that you sampled for group alt.sampled?");
  EXPECT_EQ(list->GetCount(), 0u);
  // Refusing the sample sets the highest article back from 10 to 0 as well, so the group no longer
  // counts those articles as reached.
  EXPECT_EQ(File().GetHighestArticle(0), 0u);
}

}  // namespace
