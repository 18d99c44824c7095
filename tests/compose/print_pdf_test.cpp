// Printed messages in a PDF file, read back with poppler's pdftotext: a page each, the running
// heads with the page numbers and subjects, the header lines and the first body lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/application.h"
#include "platform/framework/printer.h"
#include "platform/win/message_box_test_hook.h"
#include "tests/compose/print_fixture.h"
#include "tests/support/pdf_to_text.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(PrintTest, PrintsToAPdfFileWithRunningHeadsAndBodies) {
  TApplication app("kolvi");
  ResetMessageBoxes();
  // The expected count of two pages further down depends on this setting, since both short
  // messages would fit on one page.
  SetIntParam(Setting::PrintPageBreaks, 1);
  Write({Message("Printing works", "Newsgroups: comp.print\r\nSubject: Printing works\r\nFrom: ann@example.org\r\n",
                 {"The first body line.", "The second body line."}),
         Message("Second message", "From: bob@example.net\r\nSubject: Second message\r\n", {"Another body."})});
  const std::string path = ini.Dir().File("printed.pdf");
  TPrinter printer;
  printer.SetOutputFile(path.c_str());
  ArticlePrintout printout(List(), All());
  EXPECT_EQ(std::string(printout.GetTitle()), "Printed");
  ASSERT_TRUE(printer.Print(nullptr, printout, false)) << printer.GetError();
  EXPECT_TRUE(ShownMessageBoxes().empty());
  // The default margins and font at the printer's resolution.
  EXPECT_GT(printout.GetGeometry().linesPerPage, 40);

  const std::vector<std::string> pages = PdfPagesText(path);
  // An ASSERT, because pages[0] and pages[1] are indexed below. Its failure text also checks for
  // an empty vector before it quotes the first page.
  ASSERT_EQ(pages.size(), 2u) << "pdftotext (poppler-utils) read: " << (pages.empty() ? "" : pages[0]);
  const std::string& one = pages[0];
  EXPECT_TRUE(Has(one, "Printing works")) << one;
  EXPECT_TRUE(Has(one, "Page 1")) << one;
  // A missing text gives npos, the largest position, so this comparison would pass without "Page
  // 1". The two Has checks above rule that out.
  EXPECT_LT(one.find("Printing works"), one.find("Page 1")) << one;
  EXPECT_TRUE(Has(one, "========")) << one;
  EXPECT_TRUE(Has(one, "Newsgroups: comp.print")) << one;
  EXPECT_TRUE(Has(one, "From: ann@example.org")) << one;
  EXPECT_LT(one.find("The first body line."), one.find("The second body line.")) << one;
  EXPECT_FALSE(Has(one, "Another body.")) << one;
  const std::string& two = pages[1];
  EXPECT_TRUE(Has(two, "Second message")) << two;
  EXPECT_TRUE(Has(two, "Page 2")) << two;
  // The second message was written without a Newsgroups field, so this finds a label that is
  // printed even though the message lacks the field.
  EXPECT_TRUE(Has(two, "Newsgroups:")) << two;
  EXPECT_TRUE(Has(two, "Another body.")) << two;

  // Ten-point lines one below the other at the left margin, the head three lines above.
  const std::vector<PdfWord> words = PdfWords(path);
  const PdfWord head = FindPdfWord(words, "Printing"), separator = FindPdfWord(words, "========"),
                newsgroups = FindPdfWord(words, "Newsgroups:");
  // The distances below mean nothing if this word was not found, so the test stops here.
  ASSERT_FALSE(newsgroups.text.empty());
  // The separator and the first header line are neighbours, so their distance is one line height.
  // At 12 points, for example, the head has to stand 36 points above the separator, give or take
  // one.
  const double line = newsgroups.yMin - separator.yMin;
  EXPECT_GT(line, 9);
  EXPECT_LT(line, 15);
  EXPECT_NEAR(separator.yMin - head.yMin, 3 * line, 1);
  EXPECT_NEAR(head.xMin, separator.xMin, 1);
  EXPECT_NEAR(newsgroups.xMin, separator.xMin, 1);
}

TEST_F(PrintTest, ALineOfThousandsOfLettersWithoutABlankPrintsWhole) {
  TApplication app("kolvi");
  ResetMessageBoxes();
  SetIntParam(Setting::PrintFields, 0);
  std::string line;
  // The letters run through the alphabet again and again (i = 27 gives 'b'), so a piece that is
  // lost, doubled or moved changes the joined text.
  for (int i = 0; line.size() < 6000; ++i) line += static_cast<char>('a' + i % 26);
  Write({Message("Long", "Subject: Long\r\n", {line, "after the long line"})});
  const std::string path = ini.Dir().File("long.pdf");
  TPrinter printer;
  printer.SetOutputFile(path.c_str());
  ArticlePrintout printout(List(), All());
  ASSERT_TRUE(printer.Print(nullptr, printout, false)) << printer.GetError();
  std::string printed;
  double right = 0;
  for (const PdfWord& word : PdfWords(path)) {
    // Running heads are left out by their capitals and digits ("Long", "Page", "1"), which leaves
    // the pieces of the long line in page order up to "after", the start of the next body line.
    if (word.text.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) continue;
    if (word.text == "after") break;
    printed += word.text;
    // The rightmost edge of the pieces, in points. 0.75 inches are 54 points, so on the narrower
    // A4 page of 595 the text must end by 541, with one point of tolerance.
    right = std::max(right, word.xMax);
  }
  EXPECT_EQ(printed.size(), line.size());
  // Compared inside EXPECT_TRUE, a mismatch doesn't print two strings of 6000 letters; the size
  // check above tells how much text is missing.
  EXPECT_TRUE(printed == line);
  // Within the right margin of a Letter or A4 page, 0.75 inches wide.
  EXPECT_LT(right, 595 - 54 + 1);
}

}  // namespace
