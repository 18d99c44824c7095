// Painting inside dialogs: a self-drawn child of a dialog paints once the dialog shows, with or
// without WS_CLIPCHILDREN, and the controls of a child dialog that clips its children paint
// their text on the dialog's colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/win/input_test_hook.h"
#include "platform/win/windows.h"
#include "tests/support/dialog_run.h"
#include "tests/support/message_pump.h"

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr const char* kSelfDrawnClass = "KolviSelfDrawnWindow";
constexpr int kPicture = 101;

// A window of the program's own class that fills itself blue in WM_PAINT.
LRESULT SelfDrawnProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  HBRUSH brush = CreateSolidBrush(kBlue);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  EndPaint(hwnd, &ps);
  return 0;
}

void RegisterSelfDrawnClass() {
  WNDCLASS existing;
  if (GetClassInfo(nullptr, kSelfDrawnClass, &existing)) return;
  WNDCLASS wc;
  wc.style = 0;
  wc.lpfnWndProc = &SelfDrawnProc;
  wc.lpszClassName = kSelfDrawnClass;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_WINDOW + 1));
  RegisterClass(&wc);
}

struct ClipCase {
  const char* name;
  DWORD dialogStyle;
};

TEST(DialogPaint, ASelfDrawnChildPaintsWhenItsDialogShows) {
  RegisterSelfDrawnClass();
  const DWORD popup = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  for (const ClipCase& c : {ClipCase{"plain", popup}, ClipCase{"clipping its children", popup | WS_CLIPCHILDREN}}) {
    SCOPED_TRACE(c.name);
    DialogTemplate t = Dialog(0, 10, 10, 120, 60).Style(c.dialogStyle).Caption("Picture").Font(8, "MS Sans Serif").Controls({
        Control("", kPicture, kSelfDrawnClass, 0, 10, 10, 40, 20),
        DefPushButton("OK", IDOK, 60, 40, 50, 14),
    });
    DialogRun run;
    bool shown = false;
    // The script runs from a message posted before the dialog showed; its paint must come in
    // the script's own loop.
    run.Run(t, [&](HWND dialog) {
      HWND picture = GetDlgItem(dialog, kPicture);
      shown = PumpMessagesUntil([&] { return ShownPixel(picture, 5, 5) == kBlue; }, 2000);
      EndDialog(dialog, IDOK);
    });
    EXPECT_TRUE(shown);
  }
}

LRESULT FormProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

TEST(DialogPaint, AChildDialogThatClipsItsChildrenPaintsItsControls) {
  RegisterSelfDrawnClass();
  HWND frame = CreateWindow(kSelfDrawnClass, "Frame", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 300, 120, nullptr,
                            nullptr, nullptr, nullptr);
  DialogTemplate t = Dialog(0, 0, 0, 180, 60).Style(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN).Font(8, "MS Sans Serif").Controls({
      LText("Subject:", 102, 6, 8, 40, 8),
      PushButton("Send", IDOK, 6, 30, 50, 14),
  });
  HWND form = CreateDialogIndirectParam(nullptr, t, frame, &FormProc, 0);
  ASSERT_NE(form, nullptr);
  HWND label = GetDlgItem(form, 102);
  HWND button = GetDlgItem(form, IDOK);
  // Nothing paints beneath a control of the form but the control: the surface's first colour
  // would show there.
  const COLORREF unpainted = GetSysColor(COLOR_WINDOW);
  auto pixels = [](HWND control) { return GrabClientPixels(control, nullptr, nullptr); };
  auto textShows = [&] {
    std::vector<COLORREF> shown = pixels(label);
    return std::count_if(shown.begin(), shown.end(), [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 200; }) > 10;
  };
  EXPECT_TRUE(PumpMessagesUntil(textShows, 2000));
  std::vector<COLORREF> labelPixels = pixels(label);
  EXPECT_EQ(std::count(labelPixels.begin(), labelPixels.end(), unpainted), 0);
  EXPECT_GT(std::count(labelPixels.begin(), labelPixels.end(), GetSysColor(COLOR_BTNFACE)), 0);
  std::vector<COLORREF> buttonPixels = pixels(button);
  EXPECT_EQ(std::count(buttonPixels.begin(), buttonPixels.end(), unpainted), 0);
  DestroyWindow(frame);
}

}  // namespace
