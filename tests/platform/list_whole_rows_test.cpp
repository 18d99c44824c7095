// List boxes and the lists of simple combo boxes shrink to a whole number of rows, measured in
// the font they draw with, unless their style asks for the exact height.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QListView>
#include <QWidget>

#include <string>

#include "platform/win/standard_control.h"
#include "platform/win/windows.h"
#include "tests/support/dialog_run.h"

namespace {

// The height of the whole window, frame included, not just of the rows' area.
int WindowHeight(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return r.bottom - r.top;
}

// The pixels of a control at 4 dialog units from the top with that height.
int TemplateHeight(HWND dialog, int dialogUnits) {
  // Starting at 4, as the controls in the templates do, keeps any rounding of the edges the same
  // as theirs.
  RECT r{0, 4, 0, 4 + dialogUnits};
  MapDialogRect(dialog, &r);
  return r.bottom - r.top;
}

// The widget of a plain list box is the view itself; a simple combo box holds its view as a child,
// so that one is searched for.
QListView* ListViewOf(HWND control) {
  QWidget* widget = StandardControlOf(control)->Widget();
  if (auto* view = qobject_cast<QListView*>(widget)) return view;
  return widget->findChild<QListView*>();
}

// The caller passes LB_ADDSTRING or CB_ADDSTRING, so one loop serves both kinds of control. Thirty
// items have indexes 0 to 29.
void Fill(HWND control, UINT addMessage, int count) {
  for (int i = 0; i < count; ++i) {
    std::string text = "item " + std::to_string(i);
    SendMessage(control, addMessage, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

// Different fonts and heights leave different remainders after the last whole row, so a fit by
// luck in one case does not carry the others.
struct ListCase {
  const char* name;
  int pointSize;
  int height;  // dialog units
};

TEST(ListWholeRowsTest, ListsShowWholeRowsInTheirFontUnlessAskedForTheExactHeight) {
  for (const ListCase& c : {ListCase{"small font", 8, 61}, ListCase{"large font", 14, 61}, ListCase{"short", 8, 36},
                            ListCase{"tall", 10, 127}}) {
    SCOPED_TRACE(c.name);
    DialogRun run(false);
    run.Run(Dialog(0, 0, 0, 260, 150).Font(c.pointSize, "MS Sans Serif").Controls({
                ListBox(101, 4, 4, 60, c.height, WS_VSCROLL),
                ListBox(102, 68, 4, 60, c.height, WS_VSCROLL | LBS_NOINTEGRALHEIGHT),
                ComboBox(103, 132, 4, 60, c.height, CBS_SIMPLE | WS_VSCROLL),
                ComboBox(104, 196, 4, 60, c.height, CBS_SIMPLE | WS_VSCROLL | CBS_NOINTEGRALHEIGHT),
            }),
            [&](HWND dialog) {
              const int asked = TemplateHeight(dialog, c.height);
              // Only the two controls that shrink are filled; 102 and 104 are checked for their
              // height alone.
              Fill(GetDlgItem(dialog, 101), LB_ADDSTRING, 30);
              Fill(GetDlgItem(dialog, 103), CB_ADDSTRING, 30);
              Settle();
              for (int id : {101, 103}) {
                HWND list = GetDlgItem(dialog, id);
                QListView* view = ListViewOf(list);
                const int row = static_cast<int>(SendMessage(list, id == 101 ? LB_GETITEMHEIGHT : CB_GETITEMHEIGHT, 0, 0));
                // The measure is that of the rows the list shows.
                EXPECT_EQ(view->visualRect(view->model()->index(0, 0)).height(), row) << id;
                EXPECT_GT(view->viewport()->height(), 0) << id;
                EXPECT_EQ(view->viewport()->height() % row, 0) << id << " viewport " << view->viewport()->height();
                EXPECT_LE(WindowHeight(list), asked) << id;
                // With the check before it, this means that less than one row is given up. For 100
                // pixels asked, rows of 13 and a frame of 4, seven rows make 95, which lies above
                // 87 and not above 100.
                EXPECT_GT(WindowHeight(list), asked - row) << id;
                // Scrolled to its last item, the list still shows its top row whole.
                SendMessage(list, id == 101 ? LB_SETCURSEL : CB_SETCURSEL, 29, 0);
                Settle();
                const QRect last = view->visualRect(view->model()->index(29, 0));
                // QRect's bottom is the last pixel inside the rectangle, so a row flush with the
                // viewport's end has the height less one.
                EXPECT_EQ(last.bottom(), view->viewport()->height() - 1) << id;
                // The row found near the top corner must start exactly at 0; a negative top would
                // mean that it is cut.
                EXPECT_EQ(view->visualRect(view->indexAt(QPoint(1, 1))).top(), 0) << id;
              }
              // The styles without integral height keep the remainder, so the window has exactly
              // the height asked for.
              for (int id : {102, 104}) EXPECT_EQ(WindowHeight(GetDlgItem(dialog, id)), asked) << id;
              EndDialog(dialog, 0);
            });
  }
}

TEST(ListWholeRowsTest, AMoveOrANewFontFitsTheHeightLastAskedFor) {
  DialogRun run(false);
  run.Run(Dialog(0, 0, 0, 200, 200).Font(8, "MS Sans Serif").Controls({ListBox(101, 4, 4, 90, 70, WS_VSCROLL)}),
          [&](HWND dialog) {
            HWND list = GetDlgItem(dialog, 101);
            Fill(list, LB_ADDSTRING, 30);
            const int fitted = WindowHeight(list);
            const int row = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
            // The part of the window that is not rows. Adding it to a number of rows gives heights
            // whose fit is known beforehand.
            const int frame = fitted - ListViewOf(list)->viewport()->height();

            // Asks for five and a half rows; the half must go. With rows of 13 and a frame of 4,
            // 75 becomes 69.
            MoveWindow(list, 4, 4, 150, frame + 5 * row + row / 2, TRUE);
            EXPECT_EQ(WindowHeight(list), frame + 5 * row);

            // A larger font and then the first one again: the list does not lose rows on the way.
            MoveWindow(list, 4, 4, 150, frame + 9 * row + row / 2, TRUE);
            HFONT large = CreateFont(-30, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
            // Fetched before the large font is set, so the list can be given back the font it had.
            HFONT dialogFont = reinterpret_cast<HFONT>(SendMessage(list, WM_GETFONT, 0, 0));
            SendMessage(list, WM_SETFONT, reinterpret_cast<WPARAM>(large), FALSE);
            const int largeRow = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
            EXPECT_GT(largeRow, row);
            EXPECT_EQ((WindowHeight(list) - frame) % largeRow, 0);
            SendMessage(list, WM_SETFONT, reinterpret_cast<WPARAM>(dialogFont), FALSE);
            // The fit must start from the height last asked for, not from the one shrunk for the
            // large font. With rows of 13 and 36, the 123 pixels asked for hold three large rows,
            // 108 pixels, and fitting those again would give eight small rows, not nine.
            EXPECT_EQ(WindowHeight(list), frame + 9 * row);
            // WM_SETFONT does not hand over ownership, so the test deletes its font, and only once
            // the list has stopped using it.
            DeleteObject(large);
            EndDialog(dialog, 0);
          });
}

}  // namespace
