// A list box scrolls sideways over its horizontal extent, not over its items' text: the bar shows
// only with WS_HSCROLL and an extent wider than the rows' room, and whole rows fit above it.
#include <gtest/gtest.h>

#include <QListView>
#include <QScrollBar>
#include <QWidget>

#include <string>

#include "platform/win/standard_control.h"
#include "platform/win/windows.h"
#include "tests/support/dialog_run.h"

namespace {

int WindowHeight(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return r.bottom - r.top;
}

struct ExtentCase {
  const char* name;
  DWORD style;
  int extent;  // pixels
  bool bar;
};

TEST(ListHorizontalExtentTest, TheBarFollowsTheExtentAndWholeRowsFitAboveIt) {
  const std::string longItem(200, 'W');
  for (const ExtentCase& c : {ExtentCase{"no extent, long item", WS_HSCROLL, 0, false},
                              ExtentCase{"extent within the list", WS_HSCROLL, 20, false},
                              ExtentCase{"extent wider than the list", WS_HSCROLL, 1000, true},
                              ExtentCase{"wide extent without WS_HSCROLL", 0, 1000, false}}) {
    SCOPED_TRACE(c.name);
    DialogRun run(false);
    // Emptied and filled before the dialog shows, as dialogs fill their lists.
    run.onMessage = [&](HWND dialog, UINT msg, WPARAM, LPARAM) {
      if (msg != WM_INITDIALOG) return false;
      HWND list = GetDlgItem(dialog, 101);
      SendMessage(list, LB_RESETCONTENT, 0, 0);
      for (int i = 0; i < 30; ++i) {
        std::string text = i == 0 ? longItem : "item " + std::to_string(i);
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
      }
      EXPECT_EQ(SendMessage(list, LB_GETHORIZONTALEXTENT, 0, 0), 0);
      if (c.extent) SendMessage(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(c.extent), 0);
      return false;
    };
    run.Run(Dialog(0, 0, 0, 200, 150).Font(8, "MS Sans Serif").Controls({
                ListBox(101, 4, 4, 80, 61, WS_VSCROLL | WS_BORDER | c.style),
            }),
            [&](HWND dialog) {
              HWND list = GetDlgItem(dialog, 101);
              auto* view = qobject_cast<QListView*>(StandardControlOf(list)->Widget());
              ASSERT_NE(view, nullptr);
              RECT asked{0, 4, 0, 4 + 61};
              MapDialogRect(dialog, &asked);
              Settle();
              EXPECT_EQ(SendMessage(list, LB_GETHORIZONTALEXTENT, 0, 0), c.extent);
              QScrollBar* bar = view->horizontalScrollBar();
              EXPECT_EQ(bar->isVisible(), c.bar);

              // Whole rows in the room the bar leaves.
              const int row = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
              EXPECT_EQ(view->viewport()->height() % row, 0) << "viewport " << view->viewport()->height();
              EXPECT_LE(WindowHeight(list), asked.bottom - asked.top);
              EXPECT_GT(WindowHeight(list), asked.bottom - asked.top - row);
              SendMessage(list, LB_SETCURSEL, 29, 0);
              Settle();
              EXPECT_EQ(view->visualRect(view->model()->index(29, 0)).bottom(), view->viewport()->height() - 1);

              if (c.bar) {
                // The bar scrolls over the extent and moves the rows.
                EXPECT_EQ(bar->maximum(), c.extent - view->viewport()->width());
                bar->setValue(40);
                Settle();
                EXPECT_EQ(view->visualRect(view->model()->index(29, 0)).left(), -40);
                // Without the extent the bar goes and the rows take its room.
                SendMessage(list, LB_SETHORIZONTALEXTENT, 0, 0);
                Settle();
                EXPECT_FALSE(bar->isVisible());
                EXPECT_EQ(view->viewport()->height() % row, 0);
                EXPECT_GT(WindowHeight(list), asked.bottom - asked.top - row);
              }
              EndDialog(dialog, 0);
            });
  }
}

}  // namespace
