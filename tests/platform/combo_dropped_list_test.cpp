// Where a drop-down combo box's list opens: below the field, as wide as the combo box, as high as
// the template's height less the field's (no higher than its items need), above the field when
// the screen has no room below, with the current item selected and in view.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

#include <string>

#include "platform/win/standard_control.h"
#include "platform/win/windows.h"
#include "tests/support/dialog_run.h"

namespace {

// Opens the list of a combo box in a dialog and compares its place, size and selection with the
// field and the template. Drop does the measuring: it opens the list, copies what the Qt view and
// the CB_ messages report into a Dropped, and closes the list again, so results can be compared
// later as plain values. The last test leaves Drop aside and sends Esc itself, as it needs the
// list to stay open until the key closes it.
constexpr int kListTop = 4;

QComboBox* ComboOf(HWND combo) { return qobject_cast<QComboBox*>(StandardControlOf(combo)->Widget()); }

// The pixels of a combo box at the top of the dialog with that height in dialog units.
int TemplateHeight(HWND dialog, int dialogUnits) {
  // Each edge is rounded by itself, so the rectangle starts where the combo box does. At 11 pixels
  // per 8 units, edges 4 and 94 round to 6 and 129, a height of 123, while 90 units from 0 would
  // give 124.
  RECT r{0, kListTop, 0, kListTop + dialogUnits};
  MapDialogRect(dialog, &r);
  return r.bottom - r.top;
}

void Fill(HWND combo, int count) {
  for (int i = 0; i < count; ++i) {
    std::string text = "zone " + std::to_string(i);
    // The text lives for one turn of the loop, so the box must keep its own copy; the owner-drawn
    // case needs CBS_HASSTRINGS for that.
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

struct Dropped {
  QRect field;  // the combo box on the screen
  QRect list;   // its open list on the screen
  int row = 0;
  int viewportHeight = 0;
  bool currentSelectedAndShown = false;
  int topRowOffset = -1;  // how far the top row shown starts above the list's top
  RECT controlRect{};  // CB_GETDROPPEDCONTROLRECT
};

Dropped Drop(HWND combo) {
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  Settle();
  QComboBox* box = ComboOf(combo);
  QAbstractItemView* view = box->view();
  Dropped d;
  d.field = QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
  d.list = view->window()->geometry();
  d.row = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
  d.viewportHeight = view->viewport()->height();
  QModelIndex current = view->currentIndex();
  int cursel = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
  // The row must lie wholly inside the viewport: one cut off by an edge fails.
  d.currentSelectedAndShown = current.isValid() && current.row() == cursel && view->selectionModel()->isSelected(current) &&
                              view->viewport()->rect().contains(view->visualRect(current));
  // Rectangles are in viewport coordinates, so a top row cut by 5 pixels has a top of -5 and gives
  // 5.
  d.topRowOffset = -view->visualRect(view->indexAt(QPoint(1, 1))).top();
  SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&d.controlRect));
  SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
  Settle();
  return d;
}

TEST(ComboDroppedListTest, OpensBelowTheFieldAsWideAsTheComboWithTheTemplatesHeight) {
  struct Case {
    const char* name;
    DWORD style;
    int items;
    int current;
  };
  const int templateHeight = 90;
  for (const Case& c : {Case{"drop-down list", CBS_DROPDOWNLIST, 40, 31}, Case{"drop-down", CBS_DROPDOWN, 40, 2},
                        Case{"exact height", CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT, 40, 20},
                        Case{"few items", CBS_DROPDOWNLIST, 3, 1}, Case{"owner-drawn", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 40, 39}}) {
    SCOPED_TRACE(c.name);
    DialogRun run(false);
    run.Run(Dialog(0, 20, 20, 200, 140).Font(8, "MS Sans Serif").Controls({
                ComboBox(101, 6, kListTop, 120, templateHeight, c.style | WS_VSCROLL),
            }),
            [&](HWND dialog) {
              HWND combo = GetDlgItem(dialog, 101);
              Fill(combo, c.items);
              SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(c.current), 0);
              RECT window;
              GetWindowRect(combo, &window);
              const int closed = window.bottom - window.top;
              // The template's height covers field and list, while the closed window is the field
              // alone.
              const int room = TemplateHeight(dialog, templateHeight) - closed;

              Dropped d = Drop(combo);
              EXPECT_EQ(d.list.left(), d.field.left());
              EXPECT_EQ(d.list.width(), d.field.width());
              // QRect::bottom() is the last row inside: a field at 100 with height 21 has bottom
              // 120, and the list may start at 120 or 121.
              EXPECT_GE(d.list.top(), d.field.bottom());
              EXPECT_LE(d.list.top(), d.field.bottom() + 1);
              const int frame = d.list.height() - d.viewportHeight;
              // With room 125, frame 2 and rows of 13, 3 items need 39 pixels and get just that.
              // With 40 items the list shows 9 whole rows, 117 pixels, and is 119 high: within 125
              // and less than a row short of it. CBS_NOINTEGRALHEIGHT takes the full 125 and may
              // cut the last row.
              if (c.items * d.row < room - frame) {
                EXPECT_EQ(d.viewportHeight, c.items * d.row);
              } else if (c.style & CBS_NOINTEGRALHEIGHT) {
                EXPECT_EQ(d.list.height(), room);
              } else {
                EXPECT_EQ(d.viewportHeight % d.row, 0) << d.viewportHeight << " / " << d.row;
                EXPECT_LE(d.list.height(), room);
                EXPECT_GT(d.list.height(), room - d.row);
              }
              EXPECT_TRUE(d.currentSelectedAndShown);
              // Holds for the exact height too: a cut row belongs at the bottom, never at the top.
              EXPECT_EQ(d.topRowOffset, 0);
              EXPECT_EQ(d.controlRect.top, window.top);
              EXPECT_EQ(d.controlRect.bottom, window.bottom + d.list.height());
              EndDialog(dialog, 0);
            });
  }
}

TEST(ComboDroppedListTest, OpensAboveTheFieldOnlyWhenTheScreenHasNoRoomBelow) {
  DialogRun run(false);
  run.Run(Dialog(0, 0, 0, 200, 60).Font(8, "MS Sans Serif").Controls({
              ComboBox(101, 6, kListTop, 120, 90, CBS_DROPDOWNLIST | WS_VSCROLL),
          }),
          [&](HWND dialog) {
            HWND combo = GetDlgItem(dialog, 101);
            Fill(combo, 40);
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            const Dropped high = Drop(combo);
            EXPECT_GE(high.list.top(), high.field.bottom());

            RECT window;
            GetWindowRect(dialog, &window);
            // Puts the dialog's lower edge at the end of the available screen; the zero size is
            // ignored because of SWP_NOSIZE.
            SetWindowPos(dialog, nullptr, window.left, screen.bottom() - (window.bottom - window.top), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER);
            Settle();
            const Dropped low = Drop(combo);
            // A precondition: if the list still fitted below, opening above would be wrong.
            ASSERT_LT(screen.bottom() - low.field.bottom(), low.list.height());
            EXPECT_LE(low.list.bottom(), low.field.top());
            EXPECT_GE(low.list.bottom(), low.field.top() - 1);
            EXPECT_EQ(low.list.size(), high.list.size());
            EndDialog(dialog, 0);
          });
}

// Esc as the user presses it: to the widget that has the keys, the open list when there is one.
void PressEscape() {
  QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
  // sendEvent delivers straight to its target without looking for the focus, so the inner widget
  // that holds it is picked here.
  if (target && target->focusWidget()) target = target->focusWidget();
  ASSERT_NE(target, nullptr);
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent key(type, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &key);
  }
  Settle();
}

TEST(ComboDroppedListTest, EscClosesTheOpenListAndOnlyThenCancelsTheDialog) {
  DialogRun run;
  const int result = run.Run(Dialog(0, 20, 20, 200, 140).Font(8, "MS Sans Serif").Controls({
                                 ComboBox(101, 6, kListTop, 120, 90, CBS_DROPDOWNLIST | WS_VSCROLL),
                                 DefPushButton("OK", IDOK, 6, 100, 50, 14),
                                 PushButton("Cancel", IDCANCEL, 60, 100, 50, 14),
                             }),
                             [&](HWND dialog) {
                               HWND combo = GetDlgItem(dialog, 101);
                               Fill(combo, 3);
                               // After the list closes, the second Esc goes to the focus widget,
                               // so the focus must already be inside the dialog.
                               SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(combo), TRUE);
                               SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
                               Settle();
                               PressEscape();
                               EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
                               EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                               EXPECT_EQ(run.IdsWithCode(CBN_CLOSEUP), (std::vector<int>{101}));
                               EXPECT_TRUE(IsWindow(dialog));
                               // The script never calls EndDialog, so the IDCANCEL result has to
                               // come from this key.
                               PressEscape();
                             });
  EXPECT_EQ(result, IDCANCEL);
}

}  // namespace
