/*
 * Exercises the group database, a file of fixed-size records and a file of names, through the
 * document that views open by way of the manager. Groups come first in name order and folders
 * follow in theirs, and a record number is a place in that sequence. Changes to counts and sort
 * order are written to the record and reach the views as notes. Samples are written before the
 * first view is opened, because opening is what reads the files and converts older records.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "store/abs_date.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/ini_fixture.h"

namespace {

using Records = std::vector<std::uint32_t>;

class Recorder : public GroupFileView {
 public:
  using GroupFileView::GroupFileView;
  void Notify(WORD code, WORD detail, LPARAM value) override {
    // For the codes checked here, 0 and 3, the value is the number of the changed record, so
    // "0/0/3" is a count change in record 3.
    notes.push_back(std::to_string(code) + "/" + std::to_string(detail) + "/" + std::to_string(value));
  }
  std::vector<std::string> notes;
};

class GroupFileTest : public testing::Test {
 protected:
  // This has to come before a view is built, since the manager throws for a kind that has no
  // registered entry.
  void SetUp() override { manager.RegisterDocType(new GroupFileIndexEntry); }

  // After the name come the flags, the id of the article database, the unread count and the
  // highest article. Records 0 to 2 are groups, 3 and 4 are folders, and each part is in name
  // order.
  void WriteSample() {
    WriteGroupFiles({
        {"alt.test", kGroupNew, 3, 0, 77},
        {"comp.lang.c", kGroupSubscribed, 1, 12},
        {"rec.music", kGroupSubscribed | kGroupMarked, 2},
        {"Inbox", kGroupFolder, 5, 4},
        {"Sent", kGroupFolder, 4},
    });
  }

  // Declared before the manager, so it is set up first and is still there while the manager is
  // destroyed.
  IniFixture ini;
  DocMgr manager;
};

TEST_F(GroupFileTest, AMissingDatabaseOpensEmpty) {
  GroupFileView view(manager);
  EXPECT_TRUE(view.IsEmpty());
  EXPECT_TRUE(PathExists(HomePath("GROUPS.IDX")));
  EXPECT_TRUE(PathExists(HomePath("GROUPS.DAT")));
  // A record number past the end gives an item with an empty name and -1 unread instead of
  // failing.
  CabinetItem item = view.GetGroupFile()->GetItem(0);
  EXPECT_EQ(item.name, "");
  EXPECT_EQ(item.unread, -1);
  EXPECT_TRUE(view.GetArticleListDocId(0) == DocId::MakeNullArticleList());
  // Checked by itself because comparing identities ignores the arguments.
  EXPECT_EQ(view.GetArticleListDocId(0).arg1, -1);
}

TEST_F(GroupFileTest, RecordsAndItems) {
  WriteSample();
  GroupFileView view(manager);
  GroupFile& groups = *view.GetGroupFile();
  EXPECT_EQ(groups.GetCount(), 5);
  CabinetItem item = groups.GetItem(2);
  EXPECT_EQ(item.name, "rec.music");
  EXPECT_EQ(item.subscribed, 1);
  EXPECT_EQ(item.marked, 1);
  EXPECT_EQ(item.isNew, 0);
  EXPECT_TRUE(groups.IsNewGroup(0));
  EXPECT_TRUE(groups.IsSubscribedOrFolder(1));
  EXPECT_TRUE(groups.IsSubscribedOrFolder(3));
  EXPECT_FALSE(groups.IsSubscribedOrFolder(0));
  EXPECT_TRUE(groups.IsFolder(4));
  EXPECT_FALSE(groups.IsFolder(5));
  EXPECT_EQ(groups.GetHighestArticle(0), 77u);
  groups.SetHighestArticle(0, 900);
  EXPECT_EQ(groups.GetHighestArticle(0), 900u);
  // Record 9 is past the five records; the call only has to return.
  groups.SetHighestArticle(9, 1);

  const DocId folder = view.GetArticleListDocId(3);
  // name1 carries the database id of Inbox, which is 5, while arg1 below is its record number, 3.
  EXPECT_EQ(folder.name1, 5);
  EXPECT_EQ(folder.arg0, 1);
  EXPECT_EQ(folder.arg1, 3);
  EXPECT_EQ(Members(view.GetSubscribedSet()), (Records{1, 2}));
  SetN some;
  for (std::uint32_t r : {0u, 3u, 4u}) some.Set(r);
  // Records 3 and 4 are folders and drop out, leaving the one group.
  EXPECT_EQ(Members(groups.GetGroupsOfSet(some)), Records{0});
}

TEST_F(GroupFileTest, NameSearchFindsRecordsAndInsertionPoints) {
  WriteSample();
  GroupFileView view(manager);
  GroupFile& groups = *view.GetGroupFile();
  EXPECT_EQ(groups.FindGroup("comp.lang.c", false), 1);
  EXPECT_EQ(groups.FindGroup("Inbox", true), 3);
  EXPECT_EQ(groups.FindGroup("Inbox", false), -1) << "a group and a folder are apart";
  EXPECT_EQ(groups.FindGroup("comp.lang", false), -1);
  struct Case {
    const char* name;
    bool folder;
    bool found;
    // Where the name is, or where it would be inserted within its own part. The group zzz belongs
    // at 3, ahead of the folders, and the folder Archive also at 3, behind the last group.
    LONG position;
  } cases[] = {
      {"aaa", false, false, 0},        {"alt.test", false, true, 0},
      {"b", false, false, 1},          {"comp.lang.c++", false, false, 2},
      {"zzz", false, false, 3},        {"Archive", true, false, 3},
      {"Outbox", true, false, 4},      {"Sent", true, true, 4},
      {"Trash", true, false, 5},
  };
  for (const Case& c : cases) {
    // No case expects -9, so a search that leaves the position unset fails the check.
    LONG position = -9;
    EXPECT_EQ(groups.GetIndexFile().FindByName(c.name, c.folder, position), c.found) << c.name;
    EXPECT_EQ(position, c.position) << c.name;
  }
}

TEST_F(GroupFileTest, PatternsIgnoreCaseAndAreCachedUntilARewrite) {
  WriteSample();
  GroupFileView view(manager);
  GroupFile& groups = *view.GetGroupFile();
  EXPECT_EQ(Members(groups.FindByPattern("LANG")), Records{1});
  // The dot stands for itself: Inbox and Sent have none and do not match.
  EXPECT_EQ(Members(groups.FindByPattern(".")), (Records{0, 1, 2}));
  EXPECT_EQ(Members(groups.FindByPattern("e")), (Records{0, 2, 4}));
  EXPECT_TRUE(groups.FindByPattern("nothing").IsEmpty());

  EXPECT_EQ(Members(groups.FindByPattern("music")), Records{2});
  WriteGroupFiles({{"music.a", 0, 1}, {"music.b", 0, 2}});
  EXPECT_EQ(Members(groups.FindByPattern("music")), Records{2}) << "the same pattern is cached";
  // Both files are opened again before the refresh. The refresh drops the remembered result, so
  // the next search reads the new names and finds records 0 and 1.
  groups.GetIndexFile().Open(HomePath("GROUPS.IDX"));
  groups.GetNameFile().Open(HomePath("GROUPS.DAT"));
  groups.RefreshAfterRewrite();
  EXPECT_EQ(Members(groups.FindByPattern("music")), (Records{0, 1}));
}

TEST_F(GroupFileTest, PatternSearchReadsNamesInBlocksAcrossManyRecords) {
  std::vector<GroupEntry> entries;
  for (int i = 0; i < 4000; ++i) {
    // The longest name has 7 characters up to the dot and 240 of x, 247 in all, which fits with
    // its terminator. The padded numbers keep the names sorted, so record number and i agree.
    char name[300];
    // Every 250th name is long, so that blocks of names end before blocks of records do.
    std::snprintf(name, sizeof name, "g%05d.%s", i, i % 250 == 0 ? std::string(240, 'x').c_str() : "");
    entries.push_back({name, 0, static_cast<std::uint32_t>(i + 1)});
  }
  for (int i = 0; i < 300; ++i)
    entries.push_back({"long." + std::to_string(1000 + i) + std::string(240, 'y'), 0, 0});
  WriteGroupFiles(entries);
  GroupFileView view(manager);
  GroupFile& groups = *view.GetGroupFile();
  EXPECT_EQ(Members(groups.FindByPattern("G03751.")), Records{3751});
  // 4000 records with a long name at every 250th make 16, and the capital pattern still matches
  // the small letters.
  EXPECT_EQ(groups.FindByPattern("XXXX").Count(), 16u);
  // The last of the 300 extra names, i = 299, follows the first 4000 records and so is record
  // 4299.
  EXPECT_EQ(Members(groups.FindByPattern("long.1299")), Records{4299});
  EXPECT_EQ(groups.FindByPattern("yyy").Count(), 300u);
}

TEST_F(GroupFileTest, UnreadCountsAreCappedAndNotifiedWhenTheyChange) {
  WriteSample();
  Recorder view(manager);
  GroupFile& groups = *view.GetGroupFile();
  LONG next = -1;
  ASSERT_TRUE(groups.FindNextUnread(0, next));
  EXPECT_EQ(next, 1);
  ASSERT_TRUE(groups.FindNextUnread(2, next));
  EXPECT_EQ(next, 3);

  groups.SetCounts(0, 70000, false);
  EXPECT_EQ(groups.GetItem(0).unread, 65535);
  // The 70000 before was stored as 65535, the most that 16 bits hold, so this call changes nothing
  // and sends no note. Record 8 below does not exist and sends none either.
  groups.SetCounts(0, 65535, false);
  groups.SetCounts(3, 0, false);
  groups.SetCounts(8, 5, false);
  EXPECT_EQ(view.notes, (std::vector<std::string>{"0/0/0", "0/0/3"}));
  // Record 3 was just set to 0 and record 4 never had unread articles. The search does not wrap
  // round to records 0 and 1, which still have some.
  EXPECT_FALSE(groups.FindNextUnread(2, next));
  ASSERT_TRUE(groups.FindNextUnread(-4, next));
  EXPECT_EQ(next, 0);
}

TEST_F(GroupFileTest, MarkedFlagAndSortOrder) {
  WriteSample();
  Recorder view(manager);
  GroupFile& groups = *view.GetGroupFile();
  // rec.music is already marked and has nothing unread, so no note is expected from this call.
  groups.SetCounts(2, 0, true);
  groups.SetCounts(1, 12, true);
  EXPECT_TRUE(groups.GetItem(1).marked);
  groups.SetCounts(1, 12, false);
  EXPECT_EQ(view.notes, (std::vector<std::string>{"0/0/1", "0/0/1"}));
  // Both at once: one change, one note.
  view.notes.clear();
  groups.SetCounts(1, 3, true);
  EXPECT_EQ(groups.GetItem(1).unread, 3);
  EXPECT_TRUE(groups.GetItem(1).marked);
  EXPECT_EQ(view.notes, (std::vector<std::string>{"0/0/1"}));
  view.notes.clear();

  EXPECT_EQ(groups.GetSortOrder(1), 0);
  SetN records;
  records.Set(1);
  records.Set(4);
  groups.SetSortOrder(records, 5);
  EXPECT_EQ(groups.GetSortOrder(1), 5);
  EXPECT_EQ(groups.GetSortOrder(4), 5);
  EXPECT_EQ(groups.GetSortOrder(0), 0);
  EXPECT_EQ(view.notes, (std::vector<std::string>{"3/0/1", "3/0/4"}));

  // A large set walks the whole file.
  view.notes.clear();
  SetN all;
  // The set has 200 members but the file five records; the members past the end are passed over
  // and five notes arrive.
  all.SetAll(200);
  groups.SetSortOrder(all, 2);
  EXPECT_EQ(view.notes.size(), 5u);
  for (LONG n = 0; n < 5; ++n) EXPECT_EQ(groups.GetSortOrder(n), 2);

  // The record of rec.music as written: current format, sort valid, subscribed and marked.
  const std::string idx = ReadWholeFile(HomePath("GROUPS.IDX"));
  // The length is given because the literal contains zero bytes; without it the string would end
  // after its first byte.
  const std::string expected("\x17\x00\x00\xB1\x00\x00\x00\x00\x02\x00\x00\x09\x00\x00\x02\x00", 16);
  EXPECT_EQ(idx.substr(2 * GroupRec::kRecordSize, GroupRec::kRecordSize), expected);
}

TEST_F(GroupFileTest, OlderFormatConvertsOnOpenAgainstTheListDate) {
  constexpr std::int32_t kListDate = 800000000;
  SetStringParam(Setting::GroupsLastUpdate, AbsDate(kListDate, TimeZone{}, kSecondPrecision).FormatFull().c_str());
  // In the older format the fourth value has the mark in its top bit, so 0x8005 means marked with
  // 5 unread. The last value is the date the group was first seen, not an article number, which is
  // why the highest article is 0 after conversion.
  WriteGroupFiles({
      {"alt.new", 0, 1, 0x8005, static_cast<std::uint32_t>(kListDate)},
      {"alt.old", kGroupSubscribed, 2, 0xFFFF, static_cast<std::uint32_t>(kListDate - 1)},
      {"Box", kGroupFolder, 3, 7, 0},
  }, 0);
  {
    // Lives only in this block. The document goes with it, so the later view has to read the
    // converted files from disk instead of sharing an open document.
    GroupFileView view(manager);
    GroupFile& groups = *view.GetGroupFile();
    EXPECT_EQ(groups.GetGroupListDate(false), kListDate);
    EXPECT_EQ(groups.GetGroupListDate(true), 0);
    CabinetItem item = groups.GetItem(0);
    EXPECT_EQ(item.isNew, 1) << "first seen at the list date";
    EXPECT_EQ(item.marked, 1);
    EXPECT_EQ(item.unread, 5);
    item = groups.GetItem(1);
    EXPECT_EQ(item.isNew, 0) << "first seen a second before it";
    EXPECT_EQ(item.unread, 0) << "unknown";
    EXPECT_EQ(groups.GetHighestArticle(0), 0u);
    EXPECT_EQ(groups.GetSortOrder(2), 0);
    GroupRec record;
    std::string name;
    ASSERT_TRUE(groups.ReadRecordAndName(2, record, name));
    EXPECT_EQ(name, "Box");
    // 18 is where Box begins in the name file: 7 characters each for alt.new and alt.old, and 4
    // bytes more.
    EXPECT_EQ(record.nameAndFlags, 18u | kGroupFolder | kGroupCurrentFormat | kGroupSortValid);
  }
  // A converted file is not converted again, whatever the list date says now.
  SetStringParam(Setting::GroupsLastUpdate, "");
  GroupFileView view(manager);
  // With the setting empty the list date is 0, so a second conversion would have counted this
  // group as new.
  EXPECT_EQ(view.GetGroupFile()->GetItem(1).isNew, 0);
  EXPECT_EQ(view.GetGroupFile()->GetItem(0).unread, 5);
}

TEST_F(GroupFileTest, ListDateWithoutAUsableSettingIsTheStartOf1970) {
  GroupFileView view(manager);
  for (const char* text : {"", "not a date", "UNKNOWN"}) {
    SetStringParam(Setting::GroupsLastUpdate, text);
    EXPECT_EQ(view.GetGroupListDate(false), 0) << text;
  }
}

}  // namespace
