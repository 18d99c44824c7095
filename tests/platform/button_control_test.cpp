/*
 * Builds small dialogs from templates in code, plays mouse and key input to their controls, and
 * checks the result from two sides: what a program sees (check states, window text, the BN_CLICKED
 * codes gathered by DialogRun) and what the Qt widget behind the control shows (palette, text,
 * pixels). The body of each test is a callback that gets the handle of the running dialog. The
 * click helpers call Settle before they return, so a test can read the new state right after them.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include "platform/win/input_test_hook.h"
#include "platform/win/standard_control.h"
#include "platform/win/windows.h"
#include "tests/platform/test_windows.h"
#include "tests/support/dialog_run.h"

namespace {

DialogTemplate ButtonForm() {
  // Control 201 opens the radio group with WS_GROUP and 301 starts the next one, so a click on 202
  // clears 201 and touches nothing after it.
  return Dialog(0, 0, 0, 200, 100).Caption("Buttons").Font(8, "MS Sans Serif").Controls({
      CheckBox("&Plain", 101, 6, 6, 80, 10),
      AutoCheckBox("&Auto", 102, 6, 20, 80, 10),
      AutoState3("&Three", 103, 6, 34, 80, 10),
      AutoRadioButton("&One", 201, 100, 6, 60, 10, WS_GROUP | WS_TABSTOP),
      AutoRadioButton("T&wo", 202, 100, 20, 60, 10),
      GroupBox("Group", -1, 96, 0, 100, 40),
      PushButton("&Go", 301, 100, 50, 50, 14, WS_GROUP),
      DefPushButton("OK", IDOK, 100, 70, 50, 14),
  });
}

void Click(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  RECT r;
  GetClientRect(button, &r);
  // A client rectangle starts at 0,0, so r.bottom is the height and half of it the vertical
  // middle. An x of 4 keeps the point near the left edge, inside even a narrow control.
  SimulateClick(button, 4, r.bottom / 2);
  Settle();
}

// The box spans 4 to 104 across and 4 to 44 down in dialog units, so button 202, at 28 to 38 down,
// lies wholly within it. The single expected code also shows that the box sends no click of its
// own.
TEST(ButtonControlTest, AClickReachesAButtonBeneathTheGroupBoxAroundIt) {
  DialogRun run(false);
  run.Run(Dialog(0, 0, 0, 120, 60).Caption("Group").Font(8, "MS Sans Serif").Controls({
              GroupBox("Program", -1, 4, 4, 100, 40),
              AutoRadioButton("&One", 201, 10, 16, 60, 10, WS_GROUP | WS_TABSTOP),
              AutoRadioButton("T&wo", 202, 10, 28, 60, 10),
          }),
          [&](HWND dialog) {
            Click(dialog, 202);
            EXPECT_EQ(IsDlgButtonChecked(dialog, 202), 1u);
            EXPECT_EQ(run.IdsWithCode(BN_CLICKED), std::vector<int>{202});
          });
}

// A window that opens under the pointer between a press and its release, as on a double click,
// gets a release its button never saw pressed: the button lets it go, and nothing else takes it.
TEST(ButtonControlTest, AReleaseWithoutAPressIsDroppedAndClicksNothing) {
  DialogRun run(false);
  run.Run(ButtonForm(), [&](HWND dialog) {
    HWND button = GetDlgItem(dialog, 301);
    RECT r;
    GetClientRect(button, &r);
    // The release lands on the very point that Click uses below, so a wrong position cannot be why
    // nothing is clicked.
    SimulateMouse(button, WM_LBUTTONUP, 4, r.bottom / 2);
    Settle();
    EXPECT_TRUE(run.IdsWithCode(BN_CLICKED).empty());
    Click(dialog, 301);
    EXPECT_EQ(run.IdsWithCode(BN_CLICKED), std::vector<int>{301}) << "the next click still counts";
  });
}

TEST(ButtonControlTest, AGroupBoxDrawsItsFrameThroughTheMiddleOfItsTitle) {
  DialogRun run(false);
  run.Run(Dialog(0, 0, 0, 120, 60).Caption("Group").Font(8, "MS Sans Serif").Controls({
              GroupBox("Program", 101, 4, 4, 100, 40),
          }),
          [&](HWND dialog) {
            HWND box = GetDlgItem(dialog, 101);
            Settle();
            int width = 0, height = 0;
            const std::vector<COLORREF> shown = GrabClientPixels(box, &width, &height);
            // The frame's top line is expected at half the title font's height: with a font 14
            // pixels high, in row 7.
            const int middle = QFontMetrics(StandardControlOf(box)->Widget()->font()).height() / 2;
            ASSERT_GT(width, 20);
            ASSERT_GT(height, middle);
            const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
            // Pixels come row by row, so with a width of 100 the point (3, 2) is entry 203. The
            // two size checks above keep the points on the top line inside the picture.
            const auto at = [&](int x, int y) { return shown[static_cast<std::size_t>(y * width + x)]; };
            EXPECT_EQ(at(0, middle), shadow) << "the left end of the top line";
            EXPECT_EQ(at(width - 10, middle), shadow) << "the top line right of the title";
            EXPECT_EQ(at(0, height - 2), shadow) << "the bottom line";
            EndDialog(dialog, 0);
          });
}

// Both boxes carry the same long text and width; only 101 has BS_MULTILINE, so 102 shows that the
// wrapping comes from that style.
TEST(ButtonControlTest, AMultilineCheckBoxWrapsItsTextAtItsWidth) {
  const char* text = "&Always get the complete list of the server's messages (applies to all groups)";
  DialogRun run(false);
  run.Run(Dialog(0, 0, 0, 120, 60).Caption("Wrap").Font(8, "MS Sans Serif").Controls({
              AutoCheckBox(text, 101, 4, 4, 110, 20, WS_TABSTOP | BS_MULTILINE),
              AutoCheckBox(text, 102, 4, 30, 110, 10, WS_TABSTOP),
          }),
          [&](HWND dialog) {
            Settle();
            auto* wrapped = qobject_cast<QAbstractButton*>(StandardControlOf(GetDlgItem(dialog, 101))->Widget());
            auto* single = qobject_cast<QAbstractButton*>(StandardControlOf(GetDlgItem(dialog, 102))->Widget());
            ASSERT_TRUE(wrapped && single);
            // The widget's text holds a line feed in place of the space at each break, which is
            // why joining the lines with spaces must give the original back.
            const QStringList lines = wrapped->text().split(QLatin1Char('\n'));
            EXPECT_GT(lines.size(), 1);
            EXPECT_EQ(lines.join(QLatin1Char(' ')), QString::fromLatin1(text)) << "nothing of the text is lost";
            // An upper bound for a line: only the check mark's width is taken off, not the gap
            // beside it. The ampersand is removed before measuring since it marks the access key
            // and is not drawn.
            const int room = wrapped->width() - wrapped->style()->pixelMetric(QStyle::PM_IndicatorWidth);
            for (const QString& line : lines)
              EXPECT_LE(wrapped->fontMetrics().horizontalAdvance(QString(line).remove(QLatin1Char('&'))), room) << line.toStdString();
            EXPECT_EQ(single->text(), QString::fromLatin1(text));
            char kept[128];
            GetDlgItemText(dialog, 101, kept, sizeof kept);
            EXPECT_STREQ(kept, text) << "the window's text is the whole text";
            EndDialog(dialog, 0);
          });
}

TEST(ButtonControlTest, ClicksToggleAutomaticButtonsAndNotifyWhileSetCheckDoesNot) {
  DialogRun run(false);
  std::vector<UINT> states;
  run.Run(ButtonForm(), [&](HWND dialog) {
    // Setting states from the program must send no BN_CLICKED, so the list is still empty after
    // these two calls.
    CheckDlgButton(dialog, 101, BST_CHECKED);
    CheckRadioButton(dialog, 201, 202, 201);
    EXPECT_TRUE(run.IdsWithCode(BN_CLICKED).empty());
    Click(dialog, 101);  // a plain check box leaves its state to the program
    Click(dialog, 102);
    // From unchecked, a three-state box goes to checked (1), then indeterminate (2), then back to
    // unchecked (0).
    for (int i = 0; i < 3; ++i) {
      Click(dialog, 103);
      states.push_back(IsDlgButtonChecked(dialog, 103));
    }
    Click(dialog, 202);
    Click(dialog, 301);
    // BM_CLICK notifies just as the mouse does, which accounts for the second 301 in the list at
    // the end.
    SendDlgItemMessage(dialog, 301, BM_CLICK, 0, 0);
    // Still 1 from CheckDlgButton above: the click on the plain box sent its code but changed
    // nothing.
    EXPECT_EQ(IsDlgButtonChecked(dialog, 101), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 102), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 201), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 202), 1u);
    // Space on a focused button clicks it.
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 102)), TRUE);
    // The key goes to the focused window, so the message before it has to move the focus to 102
    // first. Its click takes the box from 1 back to 0.
    Type(VK_SPACE);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 102), 0u);
    // The style word changes what a box is.
    SendDlgItemMessage(dialog, 102, BM_SETSTYLE, BS_AUTO3STATE, FALSE);
    // A two-state box has no indeterminate state, so reading back 2 shows that the new style took
    // effect.
    CheckDlgButton(dialog, 102, BST_INDETERMINATE);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 102), 2u);
    EndDialog(dialog, 0);
  });
  EXPECT_EQ(states, (std::vector<UINT>{1, 2, 0}));
  // Codes in the order of the clicks, with the last 102 from the space key. Radio button 201 lost
  // its check without sending one.
  EXPECT_EQ(run.IdsWithCode(BN_CLICKED), (std::vector<int>{101, 102, 103, 103, 103, 202, 301, 301, 102}));
}

}  // namespace

namespace {

TEST(ControlColorTest, AStaticPaintsWithTheColoursItsParentAnswers) {
  DialogRun run(false);
  // The brush belongs to the test, not to the control, and is deleted only after the dialog has
  // run, since painting may need it until then.
  HBRUSH brush = CreateSolidBrush(RGB(200, 10, 10));
  run.onMessage = [&](HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_CTLCOLORSTATIC) return false;
    SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 255));
    run.messageResult = reinterpret_cast<LRESULT>(brush);
    return true;
  };
  QColor background, text;
  run.Run(Dialog(0, 0, 0, 100, 40).Font(8, "MS Sans Serif").Controls({LText("Red", 101, 6, 6, 60, 10)}), [&](HWND dialog) {
    HWND label = GetDlgItem(dialog, 101);
    // Invalidating and then updating makes the label paint at once, so the parent has been asked
    // for its colours before the palette is read.
    InvalidateRect(label, nullptr, TRUE);
    UpdateWindow(label);
    QPalette palette = StandardControlOf(label)->Widget()->palette();
    background = palette.color(QPalette::Window);
    text = palette.color(QPalette::WindowText);
    EndDialog(dialog, 0);
  });
  DeleteObject(brush);
  EXPECT_EQ(background, QColor(200, 10, 10));
  EXPECT_EQ(text, QColor(0, 0, 255));
}

TEST(ControlColorTest, ADisabledControlKeepsTheGreyTextWhateverItsParentAnswers) {
  DialogRun run(false);
  QColor enabledText, disabledText;
  run.Run(ButtonForm(), [&](HWND dialog) {
    HWND box = GetDlgItem(dialog, 102);
    EnableWindow(box, FALSE);
    Settle();
    QWidget* widget = StandardControlOf(box)->Widget();
    // One palette holds colours for both states, so the text colour given by the parent and the
    // grey can be read from the same disabled widget.
    enabledText = widget->palette().color(QPalette::Active, QPalette::WindowText);
    disabledText = widget->palette().color(QPalette::Disabled, QPalette::WindowText);
    EXPECT_FALSE(widget->isEnabled());
    EndDialog(dialog, 0);
  });
  // The dialog answers the button-text colour for every box; the disabled one shows the desktop's grey.
  EXPECT_NE(disabledText, enabledText);
  EXPECT_EQ(disabledText, QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
}

// A click as the desktop delivers it: straight to the control's widget.
void ClickWidget(QWidget* widget) {
  const QPointF at(4, widget->height() / 2);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // On a release the changed button is still the left one, but the set of buttons held down is
    // already empty, as Qt reports it. sendEvent delivers at once and does not take the event
    // over, so a local object will do.
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
  Settle();
}

TEST(ControlColorTest, AControlHeldByTheModalBoxOverItsDialogLooksAsBeforeButTakesNoClick) {
  DialogRun run(false);
  TestWindows windows;
  run.Run(ButtonForm(), [&](HWND dialog) {
    HWND box = GetDlgItem(dialog, 102);
    QWidget* widget = StandardControlOf(box)->Widget();
    HWND modal = CreateWindow("KolviTestWindow", "Box", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 80, 40, dialog,
                              nullptr, nullptr, nullptr);
    // Disabling the dialog is what a modal box does to its owner. The check box itself stays
    // enabled, so its widget must not turn grey although clicks on it are refused.
    EnableWindow(dialog, FALSE);
    Settle();
    EXPECT_TRUE(widget->isEnabled()) << "not greyed";
    ClickWidget(widget);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 102), 0u);
    // The refused click must not bring the dialog to the front either.
    EXPECT_EQ(GetActiveWindow(), modal);

    DestroyWindow(modal);
    EnableWindow(dialog, TRUE);
    Settle();
    // The same click now works, which shows that it failed before because of the disabled dialog
    // and not because of how it was sent.
    ClickWidget(widget);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 102), 1u);
    EndDialog(dialog, 0);
  });
}

TEST(ButtonControlTest, AButtonGivenTheFocusByTheProgramShowsIt) {
  DialogRun run(false);
  run.Run(ButtonForm(), [&](HWND dialog) {
    HWND go = GetDlgItem(dialog, 301);
    // The focus is parked on another control first, so that the first picture surely shows the
    // button without it.
    SetFocus(GetDlgItem(dialog, 102));
    Settle();
    int width = 0, height = 0;
    const std::vector<COLORREF> unfocused = GrabClientPixels(go, &width, &height);
    SetFocus(go);
    Settle();
    EXPECT_EQ(GetFocus(), go);
    EXPECT_NE(GrabClientPixels(go, &width, &height), unfocused) << "the focus is drawn";
    EndDialog(dialog, 0);
  });
}

}  // namespace
