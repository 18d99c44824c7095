/*
 * Merges a server's group list into the group database on disk and compares the files read back
 * with what is expected. A test writes its starting files, fills a NewGroupsBuf line by line and
 * calls Merge, which works through a view and takes a mode. That mode settles what becomes of
 * known groups the list does not name. The last test merges nothing: it lays out the files by hand
 * as an interrupted replacement would leave them, then opens a view on them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/xerror.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "store/new_groups_buf.h"
#include "store/store_neighbours.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// 4 + 296 = 300 characters, more than a stored name holds: the first test expects the name back
// cut to 255.
const std::string kLongName = "alt." + std::string(296, 'x');

void AddFixtureLines(NewGroupsBuf& buffer) {
  std::ifstream in(FixturePath("group_list_reply.txt"));
  // getline cuts at the line feed only, so a carriage return before it would still reach
  // AddListLine.
  for (std::string line; std::getline(in, line);) buffer.AddListLine(line.c_str());
}

class GroupListMergeTest : public GroupDbTest {
 protected:
  // The values after a name are flags, id, unread count and highest number. The highest id is 12,
  // on the folder, so a merge that adds one group must give it 13.
  void WriteKnown() {
    WriteGroupFiles({
        {"alt.gone.empty", kGroupNew, 7},
        {"alt.gone.full", 0, 8},
        {"comp.lang.c", kGroupSubscribed | kGroupMarked | kGroupSortValid, 3, 9, 1200},
        {"Inbox", kGroupFolder, 12},
    });
    // Only group 8 gets an article. That is the whole difference between alt.gone.full and
    // alt.gone.empty, and mode 1 turns on it.
    WriteArticleDatabase(8, {TestArticle{}});
  }
  // Returns the number of groups the list added: 6 into an empty database, 1 when only misc.new is
  // unknown. The view lives just for this call, so the checks that follow read files no view of
  // this helper still holds.
  LONG Merge(NewGroupsBuf& buffer, int mode, std::int32_t date = 1000000) {
    GroupFileView view(manager);
    return view.GetGroupFile()->MergeGroupList(buffer, date, mode, nullptr);
  }
};

TEST_F(GroupListMergeTest, AFirstListFillsAnEmptyDatabaseWithNothingMarkedNew) {
  NewGroupsBuf buffer;
  AddFixtureLines(buffer);
  EXPECT_EQ(buffer.GetCount(), 6u);  // blank lines add nothing, comp.lang.c is held once
  EXPECT_EQ(Merge(buffer, 0), 6);
  const std::vector<GroupEntry> files = ReadGroupFiles();
  EXPECT_EQ(NamesOf(files), (std::vector<std::string>{"alt.binaries.test", kLongName.substr(0, 255), "comp.lang.c",
                                                     "misc.test", "rec.music.misc", "sci.physics"}));
  // Ids are handed out from 1 in the sorted order of the names, so the record at index 0 has id 1.
  // kGroupNew must be absent: on a first list every group would carry it.
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(files[i].flags, kGroupCurrentFormat | kGroupSortValid) << files[i].name;
    EXPECT_EQ(files[i].id, i + 1);
  }
  GroupFileView view(manager);
  // The date passed to the merge becomes the stored list date once the merge has succeeded.
  EXPECT_EQ(view.GetGroupListDate(false), 1000000);
}

TEST_F(GroupListMergeTest, EachModeDecidesOverGroupsTheListNoLongerNames) {
  // Mode 0 keeps groups the list lacks, mode 1 drops those without articles, mode 2 drops them
  // with or without articles. The folder Inbox is not on the list either, yet it survives all
  // three.
  struct Case {
    int mode;
    std::vector<std::string> names;
  } cases[] = {
      {0, {"alt.gone.empty", "alt.gone.full", "comp.lang.c", "misc.new", "Inbox"}},
      {1, {"alt.gone.full", "comp.lang.c", "misc.new", "Inbox"}},
      {2, {"comp.lang.c", "misc.new", "Inbox"}},
  };
  for (const Case& c : cases) {
    // The merge of the previous case changed the files, so the known state is written again for
    // each case.
    WriteKnown();
    NewGroupsBuf buffer;
    buffer.AddListLine("comp.lang.c 1 2 y");
    buffer.AddListLine("misc.new 1 2 y");
    // Must exist before the merge, or the notification it counts would have gone by already.
    NoteRecorder all(manager, DocId::MakeGroupFile());
    EXPECT_EQ(Merge(buffer, c.mode), 1) << c.mode;
    const std::vector<GroupEntry> files = ReadGroupFiles();
    EXPECT_EQ(NamesOf(files), c.names) << c.mode;
    for (const GroupEntry& e : files) {
      // Only the names this list brought in are new; new ids continue from the highest.
      EXPECT_EQ((e.flags & kGroupNew) != 0, e.name == "misc.new") << e.name;
      if (e.name == "misc.new") {
        // One above the folder's 12, in mode 2 as well, where ids 7 and 8 have become free: freed
        // ids are not given out again here.
        EXPECT_EQ(e.id, 13u);
      }
      if (e.name == "comp.lang.c") {
        // A group that is known and still listed keeps its flags, id, unread count and highest
        // number; the "1 2" of the list line replaces none of them.
        EXPECT_EQ(e.flags, kGroupCurrentFormat | kGroupSortValid | kGroupSubscribed | kGroupMarked);
        EXPECT_EQ(e.id, 3u);
        EXPECT_EQ(e.unread, 9);
        EXPECT_EQ(e.highest, 1200u);
      }
    }
    ASSERT_EQ(all.notes.size(), 1u);
    EXPECT_EQ(all.notes[0].code, kNotifyReindexed);
    // The map has one entry for each of the four old records, including those dropped in modes 1
    // and 2, so its size does not follow the new count.
    EXPECT_EQ(all.notes[0].map.size(), 4u);
    // A dropped group's messages go, but only after the files that drop it are in place.
    EXPECT_EQ(ReadArticleCount(8), c.mode == 2 ? 0u : 1u) << c.mode;
  }
}

TEST_F(GroupListMergeTest, AGroupThatATaskHoldsIsNeverDropped) {
  WriteKnown();
  // The second argument is the group's id, so both alt.gone groups count as held. Mode 2 would
  // otherwise drop the two of them, as the test above shows.
  GetStoreNeighbours().isArticleListInUse = [](const DocId& list) {
    return list == DocId::MakeArticleList(0, 8, -1) || list == DocId::MakeArticleList(0, 7, -1);
  };
  NewGroupsBuf buffer;
  buffer.AddListLine("comp.lang.c 1 2 y");
  Merge(buffer, 2);
  EXPECT_EQ(NamesOf(ReadGroupFiles()), (std::vector<std::string>{"alt.gone.empty", "alt.gone.full", "comp.lang.c", "Inbox"}));
  // The held group keeps its article as well as its record.
  EXPECT_EQ(ReadArticleCount(8), 1u);
}

// An empty reply means nothing was added since the last list, not that the server has no groups.
// Even mode 2 must therefore drop nothing.
TEST_F(GroupListMergeTest, AnEmptyNewGroupsReplyOnlyClearsTheNewFlags) {
  WriteKnown();
  const std::string before = ReadWholeFile(HomePath("GROUPS.DAT"));
  NewGroupsBuf buffer;
  NoteRecorder all(manager, DocId::MakeGroupFile());
  EXPECT_EQ(Merge(buffer, 2), 0);
  // Clearing a flag touches the index alone; the names file must stay the same byte for byte.
  EXPECT_EQ(ReadWholeFile(HomePath("GROUPS.DAT")), before);
  for (const GroupEntry& e : ReadGroupFiles()) EXPECT_EQ(e.flags & kGroupNew, 0u) << e.name;
  ASSERT_EQ(all.notes.size(), 1u);
  // The records did not move, so each old index maps to itself, and views are still told once
  // because the flags changed.
  EXPECT_EQ(all.notes[0].map, (std::vector<long>{0, 1, 2, 3}));
}

TEST_F(GroupListMergeTest, AGroupAndAFolderOfOneNameStayTwoRecords) {
  WriteKnown();
  NewGroupsBuf buffer;
  buffer.AddListLine("Inbox");
  buffer.AddListLine("comp.lang.c");
  Merge(buffer, 2);
  const std::vector<GroupEntry> files = ReadGroupFiles();
  // Name alone does not identify a record. The listed Inbox gets a record of its own, sorted
  // before the folder, and the folder keeps its id 12.
  EXPECT_EQ(NamesOf(files), (std::vector<std::string>{"comp.lang.c", "Inbox", "Inbox"}));
  EXPECT_EQ(files[1].flags & kGroupFolder, 0u);
  EXPECT_EQ(files[2].flags & kGroupFolder, kGroupFolder);
  EXPECT_EQ(files[2].id, 12u);
}

TEST_F(GroupListMergeTest, AFailedMergeKeepsTheFilesAndTheListDate) {
  WriteKnown();
  SetStringParam(Setting::GroupsLastUpdate, "");
  const std::string idx = ReadWholeFile(HomePath("GROUPS.IDX"));
  GroupFileView view(manager);
  // The index's temporary name taken by a directory: its file cannot be written.
  ASSERT_EQ(::mkdir(HomePath("GRPIDX.TMP").c_str(), 0755), 0);
  NewGroupsBuf buffer;
  buffer.AddListLine("misc.new");
  // The throw has to come before anything visible changes: the checks below cover the index file,
  // the stored date and the records held in memory.
  EXPECT_THROW(view.GetGroupFile()->MergeGroupList(buffer, 5000000, 0, nullptr), XError);
  ::rmdir(HomePath("GRPIDX.TMP").c_str());
  EXPECT_EQ(ReadWholeFile(HomePath("GROUPS.IDX")), idx);
  // 5000000 here would mean the date was stored ahead of the files, and the client would then
  // believe it had a list it never saved.
  EXPECT_EQ(view.GetGroupListDate(false), 0);
  EXPECT_EQ(view.GetGroupFile()->GetCount(), 4);
  EXPECT_EQ(view.GetGroupFile()->GetItem(3).name, "Inbox");
}

// The files as a stop at each step of a replacement leaves them, and what opens afterwards.
TEST_F(GroupListMergeTest, AStopAtAnyStepOfTheReplacementLeavesADatabaseThatOpensWhole) {
  // The sets differ in count and in name length. In the new one b.old lies behind a longer name,
  // so an index paired with the wrong names file would give wrong names.
  const std::vector<GroupEntry> oldGroups = {{"a.old", 0, 1}, {"b.old", 0, 2}};
  const std::vector<GroupEntry> newGroups = {{"a.new.longer", 0, 1}, {"b.old", 0, 2}, {"c.new", 0, 3}};
  // Both sets are written through the fixture only to capture their bytes; the steps below combine
  // those bytes freely.
  WriteGroupFiles(newGroups);
  const std::string newIdx = ReadWholeFile(HomePath("GROUPS.IDX"));
  const std::string newDat = ReadWholeFile(HomePath("GROUPS.DAT"));
  WriteGroupFiles(oldGroups);
  const std::string oldIdx = ReadWholeFile(HomePath("GROUPS.IDX"));
  const std::string oldDat = ReadWholeFile(HomePath("GROUPS.DAT"));

  struct Step {
    const char* name;
    std::function<void()> leave;
    // Tells which set must open. The old one wins as long as the old GROUPS.DAT is in place; once
    // it has been moved away or replaced, the new set must be completed from the temporary files.
    bool opensNew;
  } steps[] = {
      {"names temporary file half written", [&] { WriteWholeFile(HomePath("GRPDAT.TMP"), newDat.substr(0, 5)); }, false},
      {"index temporary file half written",
       [&] {
         WriteWholeFile(HomePath("GRPDAT.TMP"), newDat);
         WriteWholeFile(HomePath("GRPIDX.TMP"), newIdx.substr(0, 20));
       },
       false},
      {"both written, names backup made",
       [&] {
         WriteWholeFile(HomePath("GRPDAT.TMP"), newDat);
         WriteWholeFile(HomePath("GRPIDX.TMP"), newIdx);
         // Both temporary files are whole here, but the old names file has not been moved, so the
         // replacement is given up and the old groups open.
         WriteWholeFile(HomePath("GRPDAT.BAK"), oldDat);
       },
       false},
      {"names moved to the backup, not yet replaced",
       [&] {
         ::unlink(HomePath("GROUPS.DAT").c_str());
         // No GROUPS.DAT exists at this point. The old index alone is of no use, so opening has to
         // go forward with the two finished temporary files.
         WriteWholeFile(HomePath("GRPDAT.BAK"), oldDat);
         WriteWholeFile(HomePath("GRPDAT.TMP"), newDat);
         WriteWholeFile(HomePath("GRPIDX.TMP"), newIdx);
       },
       true},
      {"names committed, index not",
       [&] {
         // New names beside the old index: read together they would not match, so the index
         // waiting in GRPIDX.TMP has to be taken.
         WriteWholeFile(HomePath("GROUPS.DAT"), newDat);
         WriteWholeFile(HomePath("GRPDAT.BAK"), oldDat);
         WriteWholeFile(HomePath("GRPIDX.TMP"), newIdx);
       },
       true},
      {"index moved to its backup",
       [&] {
         WriteWholeFile(HomePath("GROUPS.DAT"), newDat);
         ::unlink(HomePath("GROUPS.IDX").c_str());
         WriteWholeFile(HomePath("GRPIDX.BAK"), oldIdx);
         WriteWholeFile(HomePath("GRPIDX.TMP"), newIdx);
       },
       true},
      {"both committed", [&] {
         WriteWholeFile(HomePath("GROUPS.DAT"), newDat);
         WriteWholeFile(HomePath("GROUPS.IDX"), newIdx);
       },
       true},
  };
  for (const Step& step : steps) {
    // Backups and temporary files of the previous step would change how this one is recovered, so
    // all four go before the old pair is restored.
    for (const char* name : {"GRPDAT.TMP", "GRPIDX.TMP", "GRPDAT.BAK", "GRPIDX.BAK"}) ::unlink(HomePath(name).c_str());
    WriteWholeFile(HomePath("GROUPS.IDX"), oldIdx);
    WriteWholeFile(HomePath("GROUPS.DAT"), oldDat);
    step.leave();
    {
      // Opened before the files are read, so the checks see the state that opening left: one whole
      // set and no temporary files.
      GroupFileView view(manager);
      EXPECT_EQ(NamesOf(ReadGroupFiles()), NamesOf(step.opensNew ? newGroups : oldGroups)) << step.name;
      EXPECT_FALSE(PathExists(HomePath("GRPIDX.TMP"))) << step.name;
      EXPECT_FALSE(PathExists(HomePath("GRPDAT.TMP"))) << step.name;
    }
  }
}

}  // namespace
