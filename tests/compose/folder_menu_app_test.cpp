// The folder commands as the running program offers them: New Folder, Manage Folder Menus and
// Import Messages on the main menu, and the main frame filling a Copy to Folder popup of the browser's menu as it
// opens.
#include <gtest/gtest.h>

#include "browser/news_reader_main_win.h"
#include "browser/newsread/news_reader_app.h"
#include "compose/copy_menu_mgr.h"
#include "platform/win/menu_resources.h"
#include "platform/win/win_menu.h"
#include "store/docmgr/doc_mgr.h"
#include "tests/compose/folder_fixture.h"
#include "tests/support/scripted_dialog.h"

namespace {

constexpr UINT kCmNewFolder = 4311;
constexpr UINT kCmImportMessages = 4914;

// The members' order is the start-up order: settings, then group files, then documents and the
// application that uses them. No folder exists at the start.
class FolderMenuAppTest : public ::testing::Test {
 protected:
  IniFixture ini;
  bool written = [] {
    WriteGroupFiles({{"tech.misc", kGroupSubscribed, 3}});
    return true;
  }();
  DocMgr documents;
  NewsReaderApp app{documents};
  NewsReaderMainWin* main = nullptr;

  void SetUp() override {
    app.InitMainWindow();
    main = GetMainWin();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->Create());
  }
  HMENU FilePopup() { return ::GetSubMenu(::GetMenu(main->HWindow), 0); }
  // For an id that is not in the menu GetMenuState returns -1, which has the gray bit set, so a
  // missing item also reads as grayed.
  bool Grayed(HMENU popup, UINT id) { return (::GetMenuState(popup, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
  // Sends the message Windows sends before showing a popup. The frame handles it before the call
  // returns, and no menu has to appear on screen.
  void OpenPopup(HMENU popup) { main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0); }
  // The browser menu's Copy to Folder popup.
  static HMENU CopyPopupOf(HMENU browserMenu) {
    // Looks two levels down for a popup whose first item is the copy-to-all command, so its
    // position does not matter. It works only before the popup is filled, since folder items then
    // come first. Plain items have no submenu and are skipped.
    for (int i = 0; i < ::GetMenuItemCount(browserMenu); ++i) {
      HMENU popup = ::GetSubMenu(browserMenu, i);
      for (int j = 0; popup && j < ::GetMenuItemCount(popup); ++j) {
        HMENU inner = ::GetSubMenu(popup, j);
        if (inner && ::GetMenuItemID(inner, 0) == CopyMenuMgr::kCmCopyToAll) return inner;
      }
    }
    return nullptr;
  }
};

// Item states are worked out as the popup opens, so it is opened again after the folder is made;
// the old gray marks would otherwise still be there.
TEST_F(FolderMenuAppTest, ManageFolderMenusAndImportWaitForTheFirstFolderThatNewFolderMakes) {
  ASSERT_NE(GetCopyMenuMgr(), nullptr);
  OpenPopup(FilePopup());
  EXPECT_FALSE(Grayed(FilePopup(), kCmNewFolder));
  EXPECT_TRUE(Grayed(FilePopup(), CopyMenuMgr::kCmManageMenus));
  EXPECT_TRUE(Grayed(FilePopup(), kCmImportMessages));

  OnNextDialog([](HWND dialog) {
    SetDlgItemText(dialog, 101, "Archive");
    PressButton(dialog, IDOK);
  });
  // The command runs the dialog before SendMessage returns, so the script above must already be
  // set and the folder exists on the next line.
  main->SendMessage(WM_COMMAND, kCmNewFolder, 0);
  EXPECT_TRUE(GetCopyMenuMgr()->HasFolders());
  OpenPopup(FilePopup());
  EXPECT_FALSE(Grayed(FilePopup(), CopyMenuMgr::kCmManageMenus));
  EXPECT_FALSE(Grayed(FilePopup(), kCmImportMessages));
}

TEST_F(FolderMenuAppTest, TheFrameFillsTheBrowsersCopyPopupAsItOpens) {
  OnNextDialog([](HWND dialog) {
    SetDlgItemText(dialog, 101, "Archive");
    PressButton(dialog, IDOK);
  });
  main->SendMessage(WM_COMMAND, kCmNewFolder, 0);
  WriteFolderMenu({"Archive"});
  // The running program's manager does not see a section written behind its back until it reads
  // it.
  GetCopyMenuMgr()->ReadMenuFolders();
  // This menu is not attached to a window, so the test destroys it itself, which takes the
  // submenus along.
  HMENU browserMenu = ::LoadMenu(nullptr, MAKEINTRESOURCE(20573));
  HMENU copy = CopyPopupOf(browserMenu);
  ASSERT_NE(copy, nullptr);
  OpenPopup(copy);
  // The fixed item keeps the shortcut text after its tab, which shows that the folders were
  // inserted above it and the item was left untouched.
  EXPECT_EQ(MenuItems(copy), (std::vector<std::pair<UINT, std::string>>{
                                 {20671, "&1 Archive"}, {0, ""}, {4862, "&All Folders...\tCtrl+Shift+C"}}));
  ::DestroyMenu(browserMenu);
}

}  // namespace
