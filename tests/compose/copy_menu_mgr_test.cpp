// The folder menus: [FolderMenu] read and written, the destination of each folder command, the
// popups rebuilt as they open, the menu following renamed and deleted folders, and a copy made
// through a popup's item.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/ini_access.h"
#include "foundation/set_n.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/win_menu.h"
#include "store/article_list.h"
#include "tests/compose/folder_fixture.h"

namespace {

using Items = std::vector<std::pair<UINT, std::string>>;
using MenuList = std::vector<std::pair<std::string, LONG>>;

std::string IniText(const std::string& path) {
  // Settings may still be waiting in memory; without the flush the file could be read in an older
  // state.
  IniFlush();
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The id decides how the manager treats the popup: 4862 makes it a copy popup, 4864 a move popup,
// and with 4311 it is left alone. The caller destroys the menu.
HMENU PopupWith(UINT firstId) {
  HMENU popup = ::CreatePopupMenu();
  ::AppendMenu(popup, MF_STRING, firstId, "&All Folders...");
  return popup;
}

// Reading skips "Gone" but does not renumber the section: "My Mail" is the second menu folder, yet
// stays under Menu3 in the file. The quotes in the file are what keep the blanks around " Spaced
// ".
TEST_F(FolderTest, TheMenuKeepsBlanksAndDropsFoldersThatAreGone) {
  SetMenu({" Spaced ", "Gone", "My Mail"});
  EXPECT_EQ(Menu(), (MenuList{{" Spaced ", kSpaced}, {"My Mail", kMyMail}}));
  const std::string text = IniText(ini.IniPath());
  EXPECT_NE(text.find("Menu1=\" Spaced \""), std::string::npos) << text;
  EXPECT_NE(text.find("Menu3=\"My Mail\""), std::string::npos) << text;
  // A new manager (the next run) reads the same menu.
  menus = std::make_unique<CopyMenuMgr>(manager);
  EXPECT_EQ(Menu(), (MenuList{{" Spaced ", kSpaced}, {"My Mail", kMyMail}}));
}

TEST_F(FolderTest, AtMostNineFoldersAreReadAndWritingReplacesTheSection) {
  std::vector<std::string> many;
  // Two names alternate over twelve entries, so a count of nine also shows that repeated names are
  // not merged.
  for (int i = 0; i < 12; ++i) many.push_back(i % 2 ? "Inbox" : "Sent");
  SetMenu(many);
  EXPECT_EQ(Menu().size(), 9u);
  SetMenu({"Inbox"});
  EXPECT_EQ(Menu(), (MenuList{{"Inbox", kInbox}}));
  // Menu2 was written by the longer list before; finding nothing there shows that the shorter list
  // removed the old entries.
  EXPECT_EQ(IniGetStringValue("FolderMenu", "Menu2", "none"), "none");
}

// Copy items count up from 20671 and move items from 20683, so with "Inbox" and "Sent" in the menu
// 20672 and 20684 both mean "Sent". A folder is no destination for its own messages, which gives
// -1. For the all-folders commands a query returns 0, meaning only that some destination exists;
// it must not be taken as a record, since record 0 is the newsgroup.
TEST_F(FolderTest, EachCommandFindsItsDestination) {
  SetMenu({"Inbox", "Sent"});
  const struct {
    UINT command;
    LONG current;
    bool query;
    LONG target;
  } cases[] = {
      {20671, kSent, false, kInbox},   {20672, kSent, false, -1},  // the current folder
      {20672, kInbox, false, kSent},   {20673, kInbox, false, -1},  // beyond the menu
      {20684, kNews, true, kSent},     {20683, kInbox, true, -1},   // the move items alike
      {4862, kInbox, true, 0},         {4864, kNews, true, 0},      // there is a destination
      {4311, kNews, true, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(menus->GetTargetFolder(c.command, c.current, c.query), c.target) << c.command << " " << c.current;
  EXPECT_TRUE(menus->HasFolders());
  EXPECT_TRUE(CanCopyMessagesToFolder(4862, kInbox));
  EXPECT_FALSE(CanCopyMessagesToFolder(20672, kSent));
}

// Menu folders get numbered mnemonics and a separator before the fixed item. "&2  Spaced " has two
// blanks after the digit: one from the format, one from the name itself. With an empty menu the
// separator is absent too, both before the first fill and after the last folder is taken out.
TEST_F(FolderTest, PopupsListTheMenuFoldersAboveAllFolders) {
  HMENU copy = PopupWith(4862);
  HMENU move = PopupWith(4864);
  HMENU other = PopupWith(4311);
  menus->UpdateFolderMenu(copy);
  EXPECT_EQ(MenuItems(copy), (Items{{4862, "&All Folders..."}}));

  SetMenu({"Inbox", " Spaced "});
  for (HMENU popup : {copy, move, other}) menus->UpdateFolderMenu(popup);
  EXPECT_EQ(MenuItems(copy), (Items{{20671, "&1 Inbox"}, {20672, "&2  Spaced "}, {0, ""}, {4862, "&All Folders..."}}));
  EXPECT_EQ(MenuItems(move), (Items{{20683, "&1 Inbox"}, {20684, "&2  Spaced "}, {0, ""}, {4864, "&All Folders..."}}));
  EXPECT_EQ(MenuItems(other), (Items{{4311, "&All Folders..."}}));

  // The same number of folders is rewritten in place, another number rebuilt.
  SetMenu({"Sent", "Inbox"});
  menus->UpdateFolderMenu(copy);
  EXPECT_EQ(MenuItems(copy), (Items{{20671, "&1 Sent"}, {20672, "&2 Inbox"}, {0, ""}, {4862, "&All Folders..."}}));
  SetMenu({"My Mail"});
  menus->UpdateFolderMenu(copy);
  EXPECT_EQ(MenuItems(copy), (Items{{20671, "&1 My Mail"}, {0, ""}, {4862, "&All Folders..."}}));
  SetMenu({});
  menus->UpdateFolderMenu(copy);
  EXPECT_EQ(MenuItems(copy), (Items{{4862, "&All Folders..."}}));
  for (HMENU popup : {copy, move, other}) ::DestroyMenu(popup);
}

// The manager follows folders across changing record numbers. Renaming "My Mail" to "Zeta" gives
// Inbox 2, Sent 3, Zeta 4, while the menu order stays Inbox, Zeta, Sent. Deleting record 2 then
// lowers the others by one, to Sent 2 and Zeta 3, and the section closes up to Menu1 and Menu2.
TEST_F(FolderTest, ARenamedFolderKeepsItsPlaceAndADeletedOneLeavesNoGap) {
  SetMenu({"Inbox", "My Mail", "Sent"});
  Groups().RenameFolder(kMyMail, "Zeta");  // sorts last now: Sent moves up to record 3
  EXPECT_EQ(Menu(), (MenuList{{"Inbox", kInbox}, {"Zeta", 4}, {"Sent", 3}}));
  SetN inbox;
  inbox.Set(kInbox);
  // Queued before the delete, so that its question box finds an answer waiting.
  QueueMessageBoxAnswer(IDYES);
  ASSERT_TRUE(Groups().DeleteRecords(inbox));
  EXPECT_EQ(Menu(), (MenuList{{"Zeta", 3}, {"Sent", 2}}));
  EXPECT_EQ(IniGetStringValue("FolderMenu", "Menu1", ""), "Zeta");
  EXPECT_EQ(IniGetStringValue("FolderMenu", "Menu2", ""), "Sent");
  EXPECT_EQ(IniGetStringValue("FolderMenu", "Menu3", "none"), "none");
}

// Database 8 belongs to "Sent". Copying positions 0 and 2 puts two messages there and leaves the
// newsgroup's three; moving position 1 makes it three there and two here. The first item of each
// popup supplies the command, 20671 for the copy and 20683 for the move.
TEST_F(FolderTest, AMessageGoesToTheFolderOfThePopupsItem) {
  SetMenu({"Sent"});
  HMENU copy = PopupWith(4862);
  HMENU move = PopupWith(4864);
  menus->UpdateFolderMenu(copy);
  menus->UpdateFolderMenu(move);
  ArticleListView news(manager, groups.GetArticleListDocId(kNews), true);
  SetN positions;
  positions.Set(0);
  positions.Set(2);
  EXPECT_TRUE(CopyMessagesToFolder(*news.GetList(), positions, ::GetMenuItemID(copy, 0)));
  EXPECT_EQ(ArticleList::CountOf(manager, 8), 2u);
  EXPECT_EQ(news->GetCount(), 3u);
  SetN second;
  second.Set(1);
  EXPECT_TRUE(CopyMessagesToFolder(*news.GetList(), second, ::GetMenuItemID(move, 0)));
  EXPECT_EQ(ArticleList::CountOf(manager, 8), 3u);
  EXPECT_EQ(news->GetCount(), 2u);
  // An item past the menu has no destination and changes nothing.
  EXPECT_FALSE(CopyMessagesToFolder(*news.GetList(), second, 20672));
  EXPECT_EQ(ArticleList::CountOf(manager, 8), 3u);
  ::DestroyMenu(copy);
  ::DestroyMenu(move);
}

// The section names "Inbox" although the database holds only a newsgroup, so the menu has an entry
// that matches no folder.
class NoFolderTest : public GroupDbTest {
 protected:
  // Exists for its initializer: members are built in declaration order, so the files are written
  // before the manager below reads them.
  bool written = [] {
    WriteGroupFiles({{"tech.misc", kGroupSubscribed, 3}});
    WriteFolderMenu({"Inbox"});
    return true;
  }();
  CopyMenuMgr menus{manager};
};

TEST_F(NoFolderTest, WithoutFoldersNothingHasADestination) {
  EXPECT_FALSE(menus.HasFolders());
  EXPECT_TRUE(menus.GetMenuFolders().empty());
  // The all-folders commands give -1 here even as queries, where they give 0 once a folder can
  // take the message.
  for (UINT command : {4862u, 4864u, 20671u})
    EXPECT_EQ(menus.GetTargetFolder(command, 0, true), -1) << command;
  EXPECT_FALSE(CanCopyMessagesToFolder(4862, 0));
  HMENU copy = PopupWith(4862);
  menus.UpdateFolderMenu(copy);
  EXPECT_EQ(MenuItems(copy), (Items{{4862, "&All Folders..."}}));
  ::DestroyMenu(copy);
}

// Record 0 is the newsgroup and record 1 the single folder.
class OneFolderTest : public GroupDbTest {
 protected:
  bool written = [] {
    WriteGroupFiles({{"tech.misc", kGroupSubscribed, 3}, {"Inbox", kGroupFolder, 6}});
    return true;
  }();
  CopyMenuMgr menus{manager};
};

TEST_F(OneFolderTest, TheOnlyFolderBeingTheCurrentOneOffersNoDestination) {
  EXPECT_TRUE(menus.HasFolders());
  // No dialog comes up: the answer is known at once.
  EXPECT_EQ(menus.GetTargetFolder(4862, 1, false), -1);
  EXPECT_EQ(menus.GetTargetFolder(4864, 1, true), -1);
  // Seen from the newsgroup, the same folder is a valid destination, so the query answers 0.
  EXPECT_EQ(menus.GetTargetFolder(4862, 0, true), 0);
}

}  // namespace
