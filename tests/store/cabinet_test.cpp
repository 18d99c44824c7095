/*
 * Runs four cabinets over one shared group file and checks what each shows and what each reports
 * when records change. The fixture writes the file first, then opens a recorder on every cabinet,
 * so a change made through one cabinet can be observed in the others. Items are addressed by
 * position within a cabinet, while counts and highest articles are addressed by record number in
 * the file.
 */
#include <gtest/gtest.h>

#include "store/cabinet.h"
#include "store/group_file.h"
#include "store/new_groups_buf.h"
#include "tests/support/group_db_fixture.h"

namespace {

class CabinetTest : public GroupDbTest {
 protected:
  // Written before the cabinets below open the group file.
  bool written = [] {
    // The records get numbers 0 to 5 in this order, which the expected positions and maps rely on.
    // The third value comes back as name1 of an item's article list id, and the fourth is the
    // unread count, left out where nothing is unread.
    WriteGroupFiles({
        {"alt.new", kGroupNew, 3},
        {"comp.lang.c", kGroupSubscribed, 1, 12},
        {"rec.music", kGroupSubscribed | kGroupMarked, 2},
        {"sci.old", 0, 6},
        {"Inbox", kGroupFolder, 5, 4},
        {"Sent", kGroupFolder, 4},
    });
    return true;
  }();

  NoteRecorder all{manager, DocId::MakeCabinet(0)};
  NoteRecorder subscribed{manager, DocId::MakeCabinet(1)};
  NoteRecorder fresh{manager, DocId::MakeCabinet(2)};
  NoteRecorder folders{manager, DocId::MakeCabinet(3)};

  // Inside this class the plain name Cabinet means this method, so the type needs the leading
  // "::". The casts are unchecked, so the view must be on a group cabinet.
  GroupCabinet& Cabinet(const NoteRecorder& view) {
    return *static_cast<GroupCabinet*>(static_cast<::Cabinet*>(view.GetDocument()));
  }
  void ClearNotes() {
    for (NoteRecorder* view : {&all, &subscribed, &fresh, &folders}) view->notes.clear();
  }
};

TEST_F(CabinetTest, EachCabinetShowsItsRecordsWithItsTitle) {
  struct Case {
    NoteRecorder* view;
    const char* title;
    std::vector<std::string> names;
  } cases[] = {
      {&all, "All Groups", {"alt.new", "comp.lang.c", "rec.music", "sci.old", "Inbox", "Sent"}},
      {&subscribed, "Subscribed Groups", {"comp.lang.c", "rec.music", "Inbox", "Sent"}},
      {&fresh, "New Groups", {"alt.new"}},
      {&folders, "Folders", {"Inbox", "Sent"}},
  };
  for (const Case& c : cases) {
    GroupCabinet& cabinet = Cabinet(*c.view);
    EXPECT_EQ(cabinet.GetTitle(), c.title);
    std::vector<std::string> names;
    for (LONG i = 0; i < cabinet.GetCount(); ++i) names.push_back(cabinet.GetItem(i).name);
    EXPECT_EQ(names, c.names) << c.title;
    // A position equal to the count is answered with a blank item whose unread count is -1, not
    // with a failure.
    const CabinetItem past = cabinet.GetItem(cabinet.GetCount());
    EXPECT_EQ(past.name, "");
    EXPECT_EQ(past.unread, -1);
  }
  EXPECT_TRUE(Cabinet(folders).IsFolderCabinet());
  EXPECT_EQ(Cabinet(folders).GetArticleListDocId(0).name1, 5);
  EXPECT_EQ(Cabinet(folders).GetArticleListDocId(0).arg1, 4);
  EXPECT_EQ(Cabinet(folders).GetArticleListDocId(2).name1, 0);
  CabinetIndexEntry entry;
  DocId other = DocId::MakeCabinet(4);
  EXPECT_EQ(entry.CreateDocument(manager, other), nullptr);
}

// A note starting with 1 carries a map from old to new positions; one starting with 0 gives the
// changed item's position in its third value. Here alt.new enters ahead of the four subscribed
// items, moving them from 0..3 to 1..4.
TEST_F(CabinetTest, SubscribingANewGroupKeepsItNewAndInsertsItAmongTheSubscribed) {
  Cabinet(fresh).SetSubscribed(SetOf({0}), true);
  EXPECT_EQ(fresh.notes, (std::vector<Note>{{0, 0, 0, {}}}));
  EXPECT_EQ(subscribed.notes, (std::vector<Note>{{1, 0, 0, {1, 2, 3, 4}}}));
  EXPECT_EQ(all.notes, (std::vector<Note>{{0, 0, 0, {}}}));
  EXPECT_EQ(Cabinet(subscribed).GetItem(0).name, "alt.new");
  EXPECT_EQ(Cabinet(fresh).GetCount(), 1);
}

TEST_F(CabinetTest, UnsubscribingRemovesTheItemButNeverAFolder) {
  Cabinet(subscribed).SetSubscribed(SetOf({0, 2}), false);  // comp.lang.c and the folder Inbox
  // comp.lang.c maps to -1 and the rest close up: rec.music goes from 1 to 0, Inbox from 2 to 1
  // and Sent from 3 to 2.
  EXPECT_EQ(subscribed.notes, (std::vector<Note>{{1, 0, 0, {-1, 0, 1, 2}}}));
  EXPECT_TRUE(fresh.notes.empty());  // no change to a group that is not new reaches it
  EXPECT_EQ(Cabinet(subscribed).GetCount(), 3);
  EXPECT_EQ(Cabinet(subscribed).GetItem(1).name, "Inbox");
}

TEST_F(CabinetTest, ARefreshMapsEveryCabinetsOldItemsToTheNewOnes) {
  NewGroupsBuf buffer;
  for (const char* line : {"alt.new 10 1 y", "comp.lang.c 5 1 y", "rec.music 3 1 m", "misc.added 0 0 y"})
    buffer.AddListLine(line);
  EXPECT_EQ(Cabinet(all).GetGroupFile()->MergeGroupList(buffer, 1000, 2, nullptr), 1);
  // misc.added takes position 2 and pushes rec.music to 3. sci.old is absent from the list and
  // maps to -1, while the folders stay although no list line names them.
  EXPECT_EQ(all.notes, (std::vector<Note>{{1, 0, 0, {0, 1, 3, -1, 4, 5}}}));
  EXPECT_EQ(subscribed.notes, (std::vector<Note>{{1, 0, 0, {0, 1, 2, 3}}}));
  EXPECT_EQ(fresh.notes, (std::vector<Note>{{1, 0, 0, {-1}}}));  // only misc.added is new now
  EXPECT_EQ(folders.notes, (std::vector<Note>{{1, 0, 0, {0, 1}}}));
  EXPECT_EQ(Cabinet(fresh).GetItem(0).name, "misc.added");
}

TEST_F(CabinetTest, SearchesStayWithinTheCabinet) {
  LONG found = -1;
  EXPECT_TRUE(Cabinet(folders).FindNextUnread(0, found));
  EXPECT_EQ(found, 0);  // Inbox; comp.lang.c has unread articles but is no folder
  // The search begins at the given position and does not wrap: from 1 only Sent is left, and it
  // has nothing unread.
  EXPECT_FALSE(Cabinet(folders).FindNextUnread(1, found));
  EXPECT_TRUE(Cabinet(all).FindNextUnread(0, found));
  EXPECT_EQ(found, 1);
  EXPECT_TRUE(Cabinet(subscribed).FindNext("MUSIC", 0, found));
  EXPECT_EQ(found, 1);
  EXPECT_FALSE(Cabinet(subscribed).FindNext("alt", 0, found));
}

TEST_F(CabinetTest, RecordValuesPassThroughByRecordNumber) {
  GroupCabinet& cabinet = Cabinet(folders);
  // Number 5 is the record of Sent, which is item 1 here, hence the 1 in the note below. The count
  // 70000 is held at 65535.
  cabinet.SetCounts(5, 70000, false);
  EXPECT_EQ(Cabinet(all).GetItem(5).unread, 65535);
  EXPECT_EQ(folders.notes, (std::vector<Note>{{0, 0, 1, {}}}));
  // Record 3 is sci.old, which this cabinet does not show; the value is still stored and read
  // back.
  cabinet.SetHighestArticle(3, 99);
  EXPECT_EQ(cabinet.GetHighestArticle(3), 99u);
  ClearNotes();
  cabinet.SetCounts(2, 0, false);  // rec.music is not in the folders cabinet
  EXPECT_TRUE(folders.notes.empty());
  EXPECT_EQ(subscribed.notes, (std::vector<Note>{{0, 0, 1, {}}}));
}

}  // namespace
