// Dialogs show their whole texts in the fonts they have: a message box is laid out for its text,
// and a dialog whose set-up puts more lines into a static text than its template gave room for
// grows that text, moving what lies below it down; a caption the title bar would cut widens the
// dialog around its centre.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/dialog_template.h"
#include "platform/win/dialog_units.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/message_box_dialog.h"
#include "platform/win/message_queue_internal.h"
#include "platform/win/windows.h"
#include "tests/platform/test_windows.h"
#include "tests/support/dialog_run.h"

namespace {

// The height the text needs when the control draws it in its own font and width.
struct TextFit {
  int needed = 0;
  int given = 0;
  int lines = 0;
};

TextFit MeasureShownText(HWND dialog, int id) {
  HWND text = GetDlgItem(dialog, id);
  TextFit fit;
  if (!text) return fit;
  RECT client;
  GetClientRect(text, &client);
  char shown[512];
  GetWindowText(text, shown, sizeof shown);
  HDC dc = GetDC(text);
  HFONT old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(text, WM_GETFONT, 0, 0)));
  RECT r{0, 0, client.right, 0};
  DrawText(dc, shown, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(text, dc);
  fit.needed = r.bottom;
  fit.given = client.bottom;
  fit.lines = tm.tmHeight ? r.bottom / tm.tmHeight : 0;
  return fit;
}

TEST(DialogTextFit, AMessageBoxHoldsItsWholeText) {
  const char* texts[] = {
      "550 5.1.1 <reject.me@example.invalid>: recipient rejected by the server because the mailbox does not exist here",
      "The first line of three.\nThe second line, which is a little longer than the first one.\nThe third.",
      "A short one.",
  };
  for (const char* text : texts) {
    TextFit fit;
    PostCallback([&fit] {
      fit = MeasureShownText(GetActiveWindow(), 0xFFFF);
      Type(VK_RETURN);
    });
    EXPECT_EQ(RunMessageBoxDialog(nullptr, text, "Kolvi", MB_OK | MB_ICONHAND), IDOK) << text;
    EXPECT_GT(fit.given, 0) << text;
    EXPECT_LE(fit.needed, fit.given) << text;
    if (std::string(text).find("three") != std::string::npos) {
      EXPECT_GE(fit.lines, 3);
    }
  }
}

}  // namespace

namespace {

constexpr int kReason = 103;
const char* kLongReason =
    "550 5.1.1 <reject.me@example.invalid>: recipient rejected by the server because the mailbox does not exist "
    "here, and the message was not sent to any of its recipients; it stays in the outbox until it is sent again";

LRESULT FillReason(HWND dialog, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) SetDlgItemText(dialog, kReason, kLongReason);
  return msg == WM_INITDIALOG;
}

RECT InDialog(HWND dialog, int id) {
  RECT r;
  GetWindowRect(GetDlgItem(dialog, id), &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST(DialogTextFit, AStaticTextFilledAtSetUpGrowsAndWhatIsBelowMovesDown) {
  DialogTemplate t = Dialog(0, 0, 0, 220, 70).Caption("Error").Style(DS_MODALFRAME | WS_POPUP | WS_CAPTION).Font(8, "MS Sans Serif");
  t.Controls({LText("Reason:", -1, 8, 8, 30, 8), LText("", kReason, 40, 8, 172, 16, SS_NOPREFIX),
              LText("Beside, not below", 104, 8, 20, 30, 8), DefPushButton("OK", IDOK, 85, 48, 50, 14)});
  HWND dialog = CreateDialogIndirectParam(nullptr, t, nullptr, &FillReason, 0);
  ASSERT_NE(dialog, nullptr);
  RECT okBefore = InDialog(dialog, IDOK);
  TextFit fit = MeasureShownText(dialog, kReason);
  EXPECT_GE(fit.lines, 4);
  EXPECT_LE(fit.needed, fit.given);
  RECT reason = InDialog(dialog, kReason), ok = InDialog(dialog, IDOK), beside = InDialog(dialog, 104), client;
  GetClientRect(dialog, &client);
  EXPECT_GE(ok.top, reason.bottom);
  EXPECT_EQ(ok.bottom - ok.top, okBefore.bottom - okBefore.top);
  EXPECT_LE(ok.bottom, client.bottom);
  // A control that starts above the text's old bottom stays where it was.
  EXPECT_LT(beside.top, reason.bottom);
  DestroyWindow(dialog);
}

}  // namespace

namespace {

LRESULT Quiet(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// A push button too narrow for its label grows, half on each side, into room that is free; next
// to another control, past the dialog's edge or out of its group box it stays as it is.
TEST(DialogTextFit, APushButtonGrowsIntoFreeRoomToHoldItsLabel) {
  struct Case {
    const char* name;
    DialogItemTemplate neighbour;
    bool grows;
  } cases[] = {
      {"alone", LText("far away", 104, 4, 40, 30, 8), true},
      {"group box around", GroupBox("Group", 104, 4, 2, 152, 32), true},
      {"tight group box", GroupBox("Group", 104, 58, 2, 44, 32), false},
      {"beside another", PushButton("Next", 104, 92, 12, 30, 14), false},
      {"hidden beside", PushButton("Next", 104, 92, 12, 30, 14).Not(WS_VISIBLE), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogTemplate t = Dialog(0, 0, 0, 160, 50).Caption("Kolvi").Font(8, "MS Sans Serif");
    t.Controls({PushButton("&Manage the Whole Menu...", 101, 60, 12, 30, 14), c.neighbour});
    HWND dialog = CreateDialogIndirectParam(nullptr, t, nullptr, &Quiet, 0);
    ASSERT_NE(dialog, nullptr);
    const DialogUnits units = DialogUnitsOfFont(reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0)));
    const RECT button = InDialog(dialog, 101);
    EXPECT_EQ(button.right - button.left > units.ToPixelsX(30), c.grows);
    EXPECT_NEAR(button.left + button.right, units.ToPixelsX(60) + units.ToPixelsX(90), 1);
    DestroyWindow(dialog);
  }
}

LRESULT SetCaptionAtSetUp(HWND dialog, UINT msg, WPARAM, LPARAM param) {
  if (msg == WM_INITDIALOG) SetWindowText(dialog, reinterpret_cast<const char*>(param));
  return msg == WM_INITDIALOG;
}

TEST(DialogTextFit, ACaptionTheTitleBarWouldCutWidensTheDialogAroundItsCentre) {
  const std::string endless(400, 'W');
  struct Case {
    const char* caption;
    bool widens;
  } cases[] = {{"Kolvi", false}, {"Server Authorization Password", true}, {endless.c_str(), true}};
  DialogTemplate t = Dialog(0, 40, 30, 120, 40).Caption("%s").Font(8, "MS Sans Serif");
  t.Controls({DefPushButton("OK", IDOK, 35, 20, 50, 14)});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caption).substr(0, 40));
    HWND dialog = CreateDialogIndirectParam(nullptr, t, nullptr, &SetCaptionAtSetUp, reinterpret_cast<LPARAM>(c.caption));
    ASSERT_NE(dialog, nullptr);
    const DialogUnits units = DialogUnitsOfFont(reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0)));
    RECT window, client;
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    const RECT ok = InDialog(dialog, IDOK);
    EXPECT_EQ(client.right > units.ToPixelsX(120), c.widens);
    EXPECT_LE(client.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_NEAR(ok.left, client.right - ok.right, 1);
    if (window.left > 0) {
      EXPECT_NEAR((window.left + window.right) / 2, units.ToPixelsX(40 + 60), 1);
    }
    DestroyWindow(dialog);
  }
}

}  // namespace

namespace {

// The rows of the picture that hold a dark pixel, counted per band of the given height.
std::vector<int> InkPerBand(const std::vector<COLORREF>& pixels, int width, int height, int band) {
  std::vector<int> ink(static_cast<std::size_t>(height / band + 1), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      COLORREF c = pixels[static_cast<std::size_t>(y * width + x)];
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 300) ++ink[static_cast<std::size_t>(y / band)];
    }
  return ink;
}

TEST(DialogTextFit, AStaticTextPaintsEachLineWhereDrawTextMeasuredIt) {
  const char* text = "Ag\n\nAg\n\nAg";
  HFONT font = CreateDialogFont("MS Sans Serif", 8);
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT old = SelectObject(dc, font);
  RECT measured{0, 0, 200, 0};
  DrawText(dc, text, -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  DeleteDC(dc);
  ASSERT_EQ(measured.bottom, 5 * tm.tmHeight);

  TestWindows windows;
  HWND top = windows.Top(10, 10, 220, measured.bottom + 20);
  HWND label = CreateWindow("STATIC", text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 200, measured.bottom, top,
                            nullptr, nullptr, nullptr);
  SendMessage(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  Pump();
  int width = 0, height = 0;
  std::vector<COLORREF> pixels = GrabClientPixels(label, &width, &height);
  ASSERT_EQ(height, measured.bottom);
  std::vector<int> ink = InkPerBand(pixels, width, height, tm.tmHeight);
  // Lines 1, 3 and 5 hold the same text, each whole inside its own cell; 2 and 4 are empty.
  EXPECT_GT(ink[0], 0);
  EXPECT_EQ(ink[1], 0);
  EXPECT_EQ(ink[2], ink[0]);
  EXPECT_EQ(ink[3], 0);
  EXPECT_EQ(ink[4], ink[0]);
  DestroyWindow(label);
  DeleteObject(font);
}

}  // namespace
