// Print jobs: the page loop calls a printout's operations in order, a three-page printout goes
// to a PDF file whose page count and first-page text are read back, the printer's page size
// and resolution, drawing calls the same as on the screen, Cancel in the abort window, a
// missing printer reported.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/framework/application.h"
#include "platform/framework/print_dc.h"
#include "platform/framework/printer.h"
#include "platform/framework/printout.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/windows.h"
#include "tests/platform/pdf_text.h"
#include "tests/support/pdf_to_text.h"
#include "tests/support/temp_dir.h"

namespace {

class PagesPrintout : public TPrintout {
 public:
  explicit PagesPrintout(int pages) : TPrintout("Three pages"), Pages(pages) {}
  int Pages;
  std::vector<std::string> calls;
  TSize resolution;
  void SetPrintParams(TPrintDC* dc, TSize pageSize) override {
    TPrintout::SetPrintParams(dc, pageSize);
    calls.push_back(dc ? "params" : "params done");
    if (dc) resolution = dc->GetResolution();
  }
  void BeginPrinting() override { calls.push_back("begin printing"); }
  void BeginDocument(int from, int to, unsigned) override { calls.push_back("begin document " + std::to_string(from) + "-" + std::to_string(to)); }
  bool HasPage(int page) override { return page <= Pages; }
  void PrintPage(int page, TRect& rect, unsigned) override {
    calls.push_back("page " + std::to_string(page));
    TPrintDC& dc = *GetPrintDC();
    // Half an inch in from the corner, 12 points high.
    int x = resolution.cx / 2, y = resolution.cy / 2;
    TFont font("Arial", -::MulDiv(12, resolution.cy, 72));
    dc.SelectObject(font);
    std::string text = page == 1 ? "Kolvi first page" : "Page " + std::to_string(page);
    dc.TextOut(x, y, text.c_str());
    dc.MoveTo(x, y + resolution.cy / 2);
    dc.LineTo(rect.right - x, y + resolution.cy / 2);
    dc.RestoreFont();
  }
  void EndDocument() override { calls.push_back("end document"); }
  void EndPrinting() override { calls.push_back("end printing"); }
};

TEST(Printer, ThreePagesToPdf) {
  TApplication app("kolvi");
  TempDir dir;
  std::string path = dir.Path() + "out.pdf";
  TPrinter printer;
  printer.SetOutputFile(path.c_str());
  PagesPrintout printout(3);
  EXPECT_TRUE(printer.Print(nullptr, printout, false));
  EXPECT_EQ(printer.GetError(), 0);
  std::vector<std::string> order = {"params", "begin printing", "begin document 1-0", "page 1", "page 2", "page 3",
                                    "end document", "end printing", "params done"};
  EXPECT_EQ(printout.calls, order);
  EXPECT_EQ(printout.resolution, TSize(300, 300));

  PdfText pdf(path);
  ASSERT_TRUE(pdf.ok()) << pdf.error();
  EXPECT_EQ(pdf.PageCount(), 3);
  EXPECT_NE(pdf.PageText(0).find("Kolvi first page"), std::string::npos) << pdf.PageText(0);
  EXPECT_NE(pdf.PageText(2).find("Page 3"), std::string::npos) << pdf.PageText(2);
}

// A printout whose user presses Esc in the abort window while the second page prints.
class CancelledPrintout : public PagesPrintout {
 public:
  CancelledPrintout() : PagesPrintout(3) {}
  void PrintPage(int page, TRect& rect, unsigned flags) override {
    PagesPrintout::PrintPage(page, rect, flags);
    if (page == 2) ::PostMessage(::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
  }
};

TEST(Printer, CancelInTheAbortWindowStopsBeforeTheNextPageAndLeavesNoFile) {
  TApplication app("kolvi");
  TempDir dir;
  std::string path = dir.Path() + "cancelled.pdf";
  TPrinter printer;
  printer.SetOutputFile(path.c_str());
  CancelledPrintout printout;
  EXPECT_FALSE(printer.Print(nullptr, printout, false));
  std::vector<std::string> order = {"params", "begin printing", "begin document 1-0", "page 1", "page 2",
                                    "end document", "end printing", "params done"};
  EXPECT_EQ(printout.calls, order);
  EXPECT_FALSE(PdfText(path).ok());
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

// Drawn an inch and two inches in at 300 dots per inch, twelve points high.
class PlacedPrintout : public TPrintout {
 public:
  PlacedPrintout() : TPrintout("Placed") {}
  void PrintPage(int, TRect&, unsigned) override {
    TPrintDC& dc = *GetPrintDC();
    TFont font("Arial", -::MulDiv(12, 300, 72));
    dc.SelectObject(font);
    dc.TextOut(300, 300, "One");
    dc.TextOut(600, 600, "Two");
    dc.RestoreFont();
  }
};

TEST(Printer, PageUnitsAreThePrintersDots) {
  TApplication app("kolvi");
  TempDir dir;
  const std::string path = dir.Path() + "placed.pdf";
  TPrinter printer;
  printer.SetOutputFile(path.c_str());
  PlacedPrintout printout;
  ASSERT_TRUE(printer.Print(nullptr, printout, false));
  const std::vector<PdfWord> words = PdfWords(path);
  const PdfWord one = FindPdfWord(words, "One"), two = FindPdfWord(words, "Two");
  ASSERT_EQ(two.text, "Two") << "pdftotext (poppler-utils) found " << words.size() << " words";
  // An inch is 72 points.
  EXPECT_NEAR(two.xMin - one.xMin, 72, 1);
  EXPECT_NEAR(two.yMin - one.yMin, 72, 1);
  EXPECT_LT(one.yMax - one.yMin, 18);
}

TEST(Printer, PageSizeAndAMissingPrinter) {
  TempDir dir;
  std::string path = dir.Path() + "page.pdf";
  TPrintDC dc("", "", path.c_str());
  ASSERT_TRUE(dc.IsOK());
  EXPECT_TRUE(IsPrinterDC(dc));
  TSize page = dc.GetPageSize();
  // A4 or Letter, less the margins, at 300 dots per inch.
  EXPECT_GT(page.cx, 2200);
  EXPECT_LT(page.cx, 2600);
  EXPECT_GT(page.cy, 3000);
  EXPECT_LT(page.cy, 3600);
  EXPECT_EQ(StartPage(dc), SP_ERROR);  // no document yet

  TPrinter printer;
  printer.SetDevice("No Such Printer", "", "");
  PagesPrintout printout(1);
  QueueMessageBoxAnswer(IDOK);
  EXPECT_FALSE(printer.Print(nullptr, printout, false));
  EXPECT_EQ(printer.GetError(), PDERR_PRINTERNOTFOUND);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "\"Three pages\" could not be printed.");
  EXPECT_TRUE(printout.calls.empty());
}

}  // namespace
