/*
 * Builds the folder tests' database on disk and turns menus into values that can be compared. The
 * files are written while the first member is initialized, before the view and the manager are
 * built on them. SetMenu and Menu then form a round trip: names go out to the settings section,
 * and the manager's reading of it comes back as names with records.
 */
#include "tests/compose/folder_fixture.h"

#include "platform/win/message_box_test_hook.h"
#include "platform/win/win_menu.h"

FolderTest::FolderTest()
    : written([] {
        ResetMessageBoxes();
        WriteGroupFiles({{"tech.misc", kGroupSubscribed, 3},
                         {" Spaced ", kGroupFolder, 5},
                         {"Inbox", kGroupFolder, 6},
                         {"My Mail", kGroupFolder, 7},
                         {"Sent", kGroupFolder, 8}});
        // Database 3 is the one the newsgroup entry above names, so these three articles become
        // its messages.
        std::vector<TestArticle> articles(3);
        for (TestArticle& a : articles) a.body = "Subject: x\r\n\r\nbody\r\n";
        WriteArticleDatabase(3, articles);
        return true;
      }()),
      menus(std::make_unique<CopyMenuMgr>(manager)) {}

FolderTest::~FolderTest() = default;

std::vector<std::pair<std::string, LONG>> FolderTest::Menu() const {
  std::vector<std::pair<std::string, LONG>> menu;
  for (const CopyMenuMgr::MenuFolder& folder : menus->GetMenuFolders()) menu.emplace_back(folder.name, folder.index);
  return menu;
}

void FolderTest::SetMenu(const std::vector<std::string>& names) {
  WriteFolderMenu(names);
  // Writing changes only the settings; the manager keeps its earlier list until it reads again.
  menus->ReadMenuFolders();
}

std::vector<std::pair<UINT, std::string>> MenuItems(HMENU popup) {
  std::vector<std::pair<UINT, std::string>> items;
  for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
    char text[300] = {};
    ::GetMenuString(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    items.emplace_back(::GetMenuItemID(popup, i), text);
  }
  return items;
}
