// A list of 32,000 rows in an offscreen pane of 720 by 600 pixels: the time of painting the whole
// client area, of scrolling by one page (moving the pixels and painting the uncovered rows), and
// of moving the focus by one row.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/common/bench_home.h"
#include "platform/framework/application.h"
#include "platform/win/platform_init.h"
#include "toolkit/list_browser.h"

namespace {

// Drives one ListBrowser with synthetic messages in three timed batches and prints the average of
// each. The list asks Rows how many rows there are and RowTexts to draw them, so row text is made
// up at paint time and nothing is stored. The batches share the window and its state: paging
// follows the full paints, and the focus moves begin with the view wherever paging left it.
constexpr long kRows = 32000;
constexpr int kPages = 200;

class Rows : public ListIterator {
 public:
  long GetRowCount() override { return kRows; }
};

// Three columns of text per row, as the message list shows them.
class RowTexts : public ListPainter {
 public:
  // All text follows from the row number, so every run paints the same rows. Row 1000 gives
  // user23, 21.05.26 16:40, and is bold because it divides by 5.
  void PaintRowContents(TDC& dc, long row, bool, bool, bool, const TRect& rowRect, const TRect&) override {
    char subject[64], author[48], date[24];
    std::snprintf(subject, sizeof subject, "Re: question about the new driver, part %ld", row);
    std::snprintf(author, sizeof author, "user%ld@example.org", row % 977);
    std::snprintf(date, sizeof date, "%02ld.%02ld.26 %02ld:%02ld", row % 28 + 1, row % 12 + 1, row % 24, row % 60);
    dc.SelectObject(row % 5 ? *normalFont : *boldFont);
    dc.SetTextColor(row % 5 ? normalColor : boldColor);
    const int y = rowRect.top + (row % 5 ? normalTextOffset : boldTextOffset);
    dc.TextOut(rowRect.left + 20, y, subject);
    dc.TextOut(rowRect.left + 380, y, author);
    dc.TextOut(rowRect.left + 560, y, date);
    dc.RestoreFont();
  }
};

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  PlatformInstance platform(argc, argv, true);
  const std::string dir = OpenBenchHome("listbrowser");
  if (dir.empty()) return 1;

  // Declared before app, so both outlive it: the list keeps pointers to them.
  Rows rows;
  RowTexts painter;
  TApplication app("kolvi");
  auto* frame = new TWindow(nullptr, "ListBrowser bench");
  frame->Attr.Style = WS_POPUP | WS_VISIBLE;
  frame->Attr.X = 0;
  frame->Attr.Y = 0;
  frame->Attr.W = 720;
  frame->Attr.H = 600;
  auto* list = new ListBrowser(frame, &rows, &painter, true);
  list->Attr.X = list->Attr.Y = 0;
  list->Attr.W = 720;
  list->Attr.H = 600;
  app.SetMainWindow(frame);
  frame->Create();
  list->SetFocus();
  // Handles the messages left by creation and focus, so that they do not count in the first
  // timing.
  PumpWaitingMessages();

  auto start = std::chrono::steady_clock::now();
  constexpr int kFullPaints = 20;
  for (int i = 0; i < kFullPaints; ++i) {
    // Invalidate only marks the area; UpdateWindow paints it at once, inside the timed span.
    list->Invalidate(false);
    list->UpdateWindow();
  }
  const double fullPaint = Ms(std::chrono::steady_clock::now() - start) / kFullPaints;

  start = std::chrono::steady_clock::now();
  // 200 pages of 32,000 rows stay short of the end while a page holds fewer than 160 rows, which
  // 600 pixels do unless a row is under 4 pixels high. At the end, scrolling would cost nothing
  // and lower the average.
  for (int i = 0; i < kPages; ++i) {
    list->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    list->UpdateWindow();
  }
  const double pageScroll = Ms(std::chrono::steady_clock::now() - start) / kPages;

  start = std::chrono::steady_clock::now();
  for (int i = 0; i < kPages; ++i) list->SendMessage(WM_KEYDOWN, VK_DOWN, 1);
  const double lineMove = Ms(std::chrono::steady_clock::now() - start) / kPages;

  std::printf("rows: %ld rows\n", kRows);
  std::printf("visible_rows: %d rows\n", list->GetVisibleRows());
  std::printf("full_paint_ms: %.3f ms\n", fullPaint);
  std::printf("page_scroll_ms: %.3f ms\n", pageScroll);
  std::printf("focus_move_ms: %.3f ms\n", lineMove);
  std::filesystem::remove_all(dir);
  return 0;
}
