// The Preferences command in the running program: it is enabled in the Options menu, opens the
// dialog over the main window, and the main window follows a confirmed change at once.
#include <gtest/gtest.h>

#include <string>

#include "browser/news_reader_main_win.h"
#include "config/preferences_dlg.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/win_menu.h"
#include "platform/win/windows.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/running_app.h"
#include "tests/support/scripted_dialog.h"
#include "toolkit/property_page.h"
#include "toolkit/tip_gadgets.h"

namespace {

// The tests use this id both to find the menu item and to send the command, so it has to match the
// id in the program's menu.
constexpr UINT kCmPreferences = 4386;

class PreferencesCommandTest : public ::testing::Test {
 protected:
  // Members are constructed in this order, so the temporary INI file is in place before the
  // program starts, and it outlives the program when the fixture is destroyed.
  IniFixture ini;
  RunningApp running;
  NewsReaderMainWin* main = running.main;

  // Finds the popup by the command it holds and not by its position, so menus may be added or
  // moved. GetMenuState answers -1 for an id the popup lacks; with no match the result is null.
  HMENU OptionsPopup() const {
    HMENU bar = GetMenu(main->HWindow);
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
      HMENU popup = GetSubMenu(bar, i);
      if (popup && GetMenuState(popup, kCmPreferences, MF_BYCOMMAND) != static_cast<UINT>(-1)) return popup;
    }
    return nullptr;
  }
};

TEST_F(PreferencesCommandTest, TheCommandIsEnabledAndTheMainWindowFollowsTheChangeAtOnce) {
  HMENU options = OptionsPopup();
  ASSERT_NE(options, nullptr);
  // Windows sends this message when a menu is about to open, which is when item states are brought
  // up to date. No menu is opened here, so it is sent by hand.
  main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(options), 0);
  EXPECT_FALSE(GetMenuState(options, kCmPreferences, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
  ASSERT_TRUE(main->IsInserted(main->GetToolBar()));

  HWND owner = nullptr;
  // The script is set up before the command is sent, because the send returns only after the
  // dialog has ended. That also keeps the captured owner valid while the script runs.
  OnNextDialog([&](HWND dialog) {
    owner = GetParent(dialog);
    auto* preferences = dynamic_cast<PreferencesDlg*>(TWindow::GetWindowPtr(dialog));
    ASSERT_NE(preferences, nullptr);
    preferences->SelectPage(4);  // "Display"
    // A click toggles the box. The tool bar was shown above, so this clears it and OK stores 0.
    SendDlgItemMessage(*preferences->GetPage(), 101, BM_CLICK, 0, 0);
    PressButton(dialog, IDOK);
  });
  main->SendMessage(WM_COMMAND, kCmPreferences, 0);
  EXPECT_EQ(owner, main->GetHandle());
  EXPECT_EQ(GetIntParam(Setting::ViewShowToolBar), 0);
  EXPECT_FALSE(main->IsInserted(main->GetToolBar()));
}

}  // namespace
