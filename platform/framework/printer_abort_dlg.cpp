/*
 * Shows a small popup with the document title, the current page and a Cancel button that is
 * painted rather than a child control. The print loop calls SetPage before each page and polls
 * Cancelled. Clicks and keys only set a flag, which is never reset, so the loop must let messages
 * run for a cancel to register.
 */
#include "platform/framework/printer_abort_dlg.h"

#include <cstdio>

#include "platform/framework/dc.h"
#include "platform/framework/frame_string_ids.h"

namespace {

std::string Text(unsigned id) {
  char buffer[256] = "";
  ::LoadString(nullptr, id, buffer, sizeof buffer);
  return buffer;
}

std::string Formatted(unsigned id, const char* s, int n) {
  std::string format = Text(id);
  std::string out(format.size() + 512, '\0');
  // A non-null string fills the format; otherwise the number does.
  int length = s ? std::snprintf(out.data(), out.size(), format.c_str(), s) : std::snprintf(out.data(), out.size(), format.c_str(), n);
  out.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return out;
}

}  // namespace

DEFINE_RESPONSE_TABLE(TPrinterAbortDlg, TWindow,
                      Response::Message<&TPrinterAbortDlg::EvLButtonDown>(WM_LBUTTONDOWN),
                      Response::Message<&TPrinterAbortDlg::EvKeyDown>(WM_KEYDOWN))

TPrinterAbortDlg::TPrinterAbortDlg(TWindow* parent, const char* title)
    : TWindow(parent, Text(IDS_PRINTING).c_str()), DocTitle(title ? title : "") {
  Attr.Style = WS_POPUP | WS_CAPTION | WS_VISIBLE | WS_BORDER;
  Attr.W = 300;
  Attr.H = 130;
  Attr.X = 100;
  Attr.Y = 100;
  SetBkgndColor(::GetSysColor(COLOR_BTNFACE));
}

void TPrinterAbortDlg::SetupWindow() {
  TWindow::SetupWindow();
  // Centred over the window it stands for.
  if (Parent && Parent->HWindow) {
    TRect p = Parent->GetWindowRect(), me = GetWindowRect();
    // Centres by midpoints: a parent from 100 to 500 and a width of 300 give a left edge of 150.
    MoveWindow((p.left + p.right - me.Width()) / 2, (p.top + p.bottom - me.Height()) / 2, me.Width(), me.Height());
  }
}

void TPrinterAbortDlg::SetPage(int page) {
  Page = page;
  if (HWindow) {
    Invalidate(true);
    // Paints at once instead of waiting for the queue, so the number is visible before the page is
    // printed.
    UpdateWindow();
  }
}

// Painting and hit testing both use this rectangle, so they stay in step. A client area of 300 by
// 100 gives 110 to 190 across and 66 to 90 down.
TRect TPrinterAbortDlg::CancelRect() const {
  TRect client = GetClientRect();
  int w = 80, h = 24;
  return TRect((client.Width() - w) / 2, client.bottom - h - 10, (client.Width() + w) / 2, client.bottom - 10);
}

void TPrinterAbortDlg::Paint(TDC& dc, bool, TRect&) {
  TRect client = GetClientRect();
  dc.SelectStockObject(ANSI_VAR_FONT);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  std::string doc = Formatted(IDS_PRINTINGDOC, DocTitle.c_str(), 0);
  TRect line(8, 10, client.right - 8, 30);
  dc.DrawText(doc.c_str(), -1, line, DT_CENTER | DT_SINGLELINE);
  // Page stays 0 until the first SetPage, and the page line is left out until then.
  if (Page > 0) {
    std::string page = Formatted(IDS_PRINTINGPAGE, nullptr, Page);
    TRect pageLine(8, 34, client.right - 8, 54);
    dc.DrawText(page.c_str(), -1, pageLine, DT_CENTER | DT_SINGLELINE);
  }
  TRect button = CancelRect();
  TBrush face(::GetSysColor(COLOR_BTNFACE));
  dc.FillRect(button, face);
  TBrush frame(::GetSysColor(COLOR_WINDOWFRAME));
  dc.FrameRect(button, frame);
  std::string cancel = Text(IDS_PRINTCANCEL);
  dc.DrawText(cancel.c_str(), -1, button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TPrinterAbortDlg::EvLButtonDown(WPARAM, LPARAM lParam) {
  // The casts to short keep the sign: a coordinate of -1 would otherwise read as 65535.
  TPoint p(static_cast<short>(LOWORD(static_cast<DWORD>(lParam))), static_cast<short>(HIWORD(static_cast<DWORD>(lParam))));
  if (CancelRect().Contains(p)) UserAbort = true;
}

void TPrinterAbortDlg::EvKeyDown(WPARAM wParam, LPARAM) {
  // Keys arrive here because the printer gives this window the focus; Enter and Space also count
  // as Cancel.
  if (wParam == VK_ESCAPE || wParam == VK_RETURN || wParam == VK_SPACE) UserAbort = true;
}
