// Every dialog template of the program shows its labels whole (each static text, push button,
// check box and radio button holds its text in its own font at the size the template gives it)
// and ends close below its controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win/button_metrics.h"
#include "platform/win/dialog_template.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/windows.h"
#include "tests/platform/test_windows.h"

namespace {

std::string WithoutMnemonics(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') shown += '&', ++i;
      continue;
    }
    shown += text[i];
  }
  return shown;
}

// The room the control leaves its text, or -1 for controls without a label.
int TextRoom(const DialogItemTemplate& item, int clientWidth) {
  if (item.text.empty()) return -1;
  if (item.className == "STATIC") {
    DWORD type = item.style & SS_TYPEMASK;
    bool text = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE;
    return text ? clientWidth : -1;
  }
  if (item.className != "BUTTON") return -1;
  switch (item.style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
      return clientWidth - 2 * kPushButtonTextMargin;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return clientWidth - kButtonIndicatorSize - kButtonIndicatorGap;
    default:
      return -1;
  }
}

bool Wraps(const DialogItemTemplate& item) {
  if (item.className == "STATIC") {
    DWORD type = item.style & SS_TYPEMASK;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
  }
  return (item.style & BS_MULTILINE) != 0;
}

// Why the control's text does not fit, or empty when it does.
std::string Misfit(HWND dialog, HWND control, const DialogItemTemplate& item) {
  RECT client;
  GetClientRect(control, &client);
  int room = TextRoom(item, client.right);
  if (room < 0) return "";
  RECT given{0, 0, 0, item.cy};
  MapDialogRect(dialog, &given);
  std::string shown = (item.className == "STATIC" && (item.style & SS_NOPREFIX)) ? item.text : WithoutMnemonics(item.text);
  HDC dc = GetDC(control);
  HFONT old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0)));
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  int lines = tm.tmHeight > 0 ? std::max(1, static_cast<int>(given.bottom / tm.tmHeight)) : 1;
  RECT needed{0, 0, std::max(1, room), 0};
  UINT flags = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (Wraps(item) && lines > 1 ? DT_WORDBREAK : DT_SINGLELINE);
  DrawText(dc, shown.c_str(), -1, &needed, flags);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  if (needed.right <= room && needed.bottom <= lines * tm.tmHeight) return "";
  return "needs " + std::to_string(needed.right) + "x" + std::to_string(needed.bottom) + " px, has " +
         std::to_string(room) + "x" + std::to_string(lines * tm.tmHeight);
}

LRESULT Quiet(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

TEST(DialogTemplateFit, EveryLabelOfEveryTemplateFitsItsControl) {
  TestWindows windows;
  HWND parent = windows.Top(0, 0, 800, 600);
  std::vector<std::string> misfits;
  int checked = 0;
  for (const DialogTemplate* t : RegisteredDialogTemplates()) {
    HWND dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(t->id), (t->style & WS_CHILD) ? parent : nullptr, &Quiet, 0);
    if (!dialog) {
      misfits.push_back(std::to_string(t->id) + ": the dialog could not be made");
      continue;
    }
    // The dialog makes its controls in the template's order; many labels share the id -1.
    HWND control = GetWindow(dialog, GW_CHILD);
    for (const DialogItemTemplate& item : t->items) {
      if (!control) break;
      // A hidden label is a placeholder the window never shows as it stands.
      std::string why = (item.style & WS_VISIBLE) ? Misfit(dialog, control, item) : "";
      control = GetWindow(control, GW_HWNDNEXT);
      ++checked;
      if (!why.empty())
        misfits.push_back(std::to_string(t->id) + " " + t->caption + " / " + std::to_string(item.id) + " \"" + item.text + "\": " + why);
    }
    DestroyWindow(dialog);
  }
  EXPECT_GT(checked, 100);
  std::string list;
  for (const std::string& m : misfits) list += m + "\n";
  EXPECT_TRUE(misfits.empty()) << misfits.size() << " labels do not fit:\n" << list;
}

// A dialog ends a little below its lowest control (a hidden placeholder counts, as it is shown
// later): no more blank space below it than above its highest control and a margin more.
TEST(DialogTemplateFit, EveryTopLevelDialogEndsCloseBelowItsControls) {
  constexpr int kMoreBelow = 8;
  std::vector<std::string> loose;
  for (const DialogTemplate* t : RegisteredDialogTemplates()) {
    if ((t->style & WS_CHILD) || t->items.empty()) continue;
    int top = t->cy, bottom = 0;
    for (const DialogItemTemplate& item : t->items) {
      top = std::min(top, item.y);
      bottom = std::max(bottom, item.y + item.cy);
    }
    if (t->cy - bottom > top + kMoreBelow)
      loose.push_back(std::to_string(t->id) + " " + t->caption + ": " + std::to_string(t->cy - bottom) + " units below, " +
                      std::to_string(top) + " above");
  }
  std::string list;
  for (const std::string& l : loose) list += l + "\n";
  EXPECT_TRUE(loose.empty()) << list;
}

}  // namespace

namespace {

// The columns of the control's picture that differ from its background (its top right corner).
std::vector<bool> InkedColumns(HWND control) {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels = GrabClientPixels(control, &width, &height);
  std::vector<bool> inked(static_cast<std::size_t>(width), false);
  if (pixels.empty()) return inked;
  auto lightness = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
  const int background = lightness(pixels[static_cast<std::size_t>(width - 1)]);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (std::abs(lightness(pixels[static_cast<std::size_t>(y * width + x)]) - background) > 45)
        inked[static_cast<std::size_t>(x)] = true;
  return inked;
}

TEST(DialogTemplateFit, ACheckBoxAndARadioButtonStartTheirTextWhereTheRoomIsCounted) {
  TestWindows windows;
  HWND top = windows.Top(0, 0, 200, 80);
  for (DWORD type : {BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON}) {
    HWND button = CreateWindow("BUTTON", "H", WS_CHILD | WS_VISIBLE | type, 0, 0, 120, 16, top, nullptr, nullptr, nullptr);
    SendMessage(button, WM_SETFONT, SendMessage(top, WM_GETFONT, 0, 0), TRUE);
    Pump();
    std::vector<bool> inked = InkedColumns(button);
    int boxEnd = 0;
    while (boxEnd < static_cast<int>(inked.size()) && !inked[static_cast<std::size_t>(boxEnd)]) ++boxEnd;
    while (boxEnd < static_cast<int>(inked.size()) && inked[static_cast<std::size_t>(boxEnd)]) ++boxEnd;
    int text = boxEnd;
    while (text < static_cast<int>(inked.size()) && !inked[static_cast<std::size_t>(text)]) ++text;
    EXPECT_LE(boxEnd, kButtonIndicatorSize + 1) << type;
    // "H" has a bearing of a pixel or two before its stem.
    EXPECT_GE(text, kButtonIndicatorSize + kButtonIndicatorGap) << type;
    EXPECT_LE(text, kButtonIndicatorSize + kButtonIndicatorGap + 2) << type;
    DestroyWindow(button);
  }
}

}  // namespace
