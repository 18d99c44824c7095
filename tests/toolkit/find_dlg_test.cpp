/*
 * Runs the find dialog modally under a script that plays the user, and checks when its buttons are
 * enabled and when a search closes it. FindInList replaces the search itself: it logs the
 * arguments and returns a result the script can change while the dialog is open, so what gets
 * tested is how the dialog reacts to that result.
 */
#include "toolkit/find_dlg.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/win/input_test_hook.h"
#include "platform/win/win_input.h"
#include "platform/win/win_window.h"
#include "tests/support/scripted_dialog.h"
#include "toolkit/dialog_helpers.h"

namespace {

class FindInList : public FindDlg {
 public:
  using FindDlg::FindDlg;
  std::vector<std::pair<bool, std::string>> searches;
  bool found = false;

 protected:
  bool Search(bool fromStart, const std::string& text) override {
    searches.emplace_back(fromStart, text);
    return found;
  }
};

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }

TEST(FindDlg, EnablesItsButtonsOnlyWithSomethingToFind) {
  Scripted<FindInList> dialog("Find", "", 100);
  dialog.script = [](FindInList& d) {
    char caption[40] = {};
    GetWindowText(d, caption, sizeof caption);
    EXPECT_STREQ(caption, "Find");
    EXPECT_FALSE(Enabled(d, 102));
    EXPECT_FALSE(Enabled(d, 103));
    SetFocus(GetDlgItem(d, 101));
    SimulateKeyStroke(VK_SPACE);
    PumpWaitingMessages();
    EXPECT_TRUE(Enabled(d, 102)) << "a blank counts";
    EXPECT_TRUE(Enabled(d, 103));
    PressButton(d, IDCANCEL);
  };
  EXPECT_EQ(dialog.RunModal(), IDCANCEL);
}

TEST(FindDlg, StaysOpenUntilASearchFindsSomething) {
  Scripted<FindInList> dialog("Find", " news", 100);
  dialog.script = [](FindInList& d) {
    EXPECT_EQ(GetDlgItemString(d, 101), " news");
    // Button 103 searches with fromStart false, 102 with true. found is still false at this press,
    // so the dialog must keep running.
    PressButton(d, 103);
    EXPECT_TRUE(d.IsRunning());
    d.found = true;
    PressButton(d, 102);
  };
  EXPECT_EQ(dialog.RunModal(), IDOK);
  EXPECT_EQ(dialog.searches,
            (std::vector<std::pair<bool, std::string>>{{false, " news"}, {true, " news"}}));
}

}  // namespace
