// The Default Properties command in the running program: enabled in its menu, it opens the
// group properties dialog in defaults mode over the main window.
#include <gtest/gtest.h>

#include "browser/news_reader_main_win.h"
#include "config/group_props_dlg.h"
#include "platform/win/win_menu.h"
#include "platform/win/windows.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/running_app.h"
#include "tests/support/scripted_dialog.h"

namespace {

// Plays the command as a user would meet it: the test finds the popup that holds it, has the
// program refresh that popup, then sends WM_COMMAND while a registered script looks at the dialog
// and cancels it.
constexpr UINT kCmDefaultProperties = 4394;

TEST(DefaultPropsCommandTest, TheCommandIsEnabledAndOpensTheDefaultsDialog) {
  IniFixture ini;
  RunningApp running;
  NewsReaderMainWin* main = running.main;
  HMENU bar = GetMenu(main->HWindow);
  HMENU popup = nullptr;
  // GetMenuState gives -1 for a popup without the command.
  for (int i = 0; i < GetMenuItemCount(bar) && !popup; ++i)
    if (GetMenuState(GetSubMenu(bar, i), kCmDefaultProperties, MF_BYCOMMAND) != static_cast<UINT>(-1))
      popup = GetSubMenu(bar, i);
  ASSERT_NE(popup, nullptr);
  // Sent as before a popup opens, so the state read next is the one the user would see.
  main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
  EXPECT_FALSE(GetMenuState(popup, kCmDefaultProperties, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));

  HWND owner = nullptr;
  bool defaults = false;
  // Registered first, because the SendMessage below returns only after the dialog has ended.
  OnNextDialog([&](HWND dialog) {
    owner = GetParent(dialog);
    auto* properties = dynamic_cast<GroupPropsDlg*>(TWindow::GetWindowPtr(dialog));
    defaults = properties && properties->GetResId().Id() == GroupPropsDlg::kDefaultsTemplate;
    PressButton(dialog, IDCANCEL);
  });
  main->SendMessage(WM_COMMAND, kCmDefaultProperties, 0);
  EXPECT_EQ(owner, main->GetHandle());
  EXPECT_TRUE(defaults);
}

}  // namespace
