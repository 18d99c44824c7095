/*
 * Prints articles onto a canvas made of text rows, so that a test can compare whole pages as
 * strings. Write must come first: it fills the database and opens the views that List and Pages
 * rely on. Pages then hands a FixedWidthCanvas to an ArticlePrintout, which draws through it page
 * by page. The drawing methods write to the newest page, so a page must have been begun before any
 * of them is called.
 */
#include "tests/compose/print_fixture.h"

#include <cstring>

#include "store/docmgr/doc_mgr.h"
#include "store/group_rec.h"

namespace {

// A UTF-8 sequence is one character wide.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

}  // namespace

// A tab moves to the next multiple of tabWidth, even from a stop: with 8, "ab\tc" goes 2, 8, 9,
// and a tab at 8 goes to 16. tabWidth may not be 0.
int FixedWidthCanvas::TabbedWidth(const char* text, int count, int tabWidth) {
  int x = 0;
  for (int i = 0; i < count; ++i) {
    if (text[i] == '\t')
      x = (x / tabWidth + 1) * tabWidth;
    else if (StartsCharacter(text[i]))
      ++x;
  }
  return x;
}

std::string FixedWidthCanvas::Expanded(const char* text, int count, int tabWidth) const {
  std::string out;
  int x = 0;
  for (int i = 0; i < count; ++i) {
    if (text[i] == '\t') {
      const int next = (x / tabWidth + 1) * tabWidth;
      out.append(static_cast<std::size_t>(next - x), ' ');
      x = next;
    } else {
      out += text[i];
      // Continuation bytes are copied without advancing x, so the stops agree with TabbedWidth.
      if (StartsCharacter(text[i])) ++x;
    }
  }
  return out;
}

void FixedWidthCanvas::TabbedText(int x, int y, const char* text, int count, int tabWidth, int tabOrigin) {
  EXPECT_EQ(x, tabOrigin);
  // These two return at once on failure, which keeps a bad row from being used as an index.
  ASSERT_GE(y, 0);
  ASSERT_LT(y, rows);
  std::string& row = pages.back()[static_cast<std::size_t>(y)];
  EXPECT_TRUE(row.empty()) << "row " << y << " drawn twice";
  row = Expanded(text, count, tabWidth);
}

int FixedWidthCanvas::TextWidth(const char* text) { return TabbedWidth(text, static_cast<int>(std::strlen(text)), 8); }

void FixedWidthCanvas::RightAlignedText(int, int y, const char* text) {
  EXPECT_EQ(y, 0);
  number = text;
  PutHead();
}

void FixedWidthCanvas::OpaqueClippedText(const TRect& clip, const char* text) {
  EXPECT_EQ(clip.top, 0);
  EXPECT_EQ(clip.bottom, 1);
  head.clear();
  int width = 0;
  for (const char* p = text; *p; ++p) {
    // Stops at the first character past the clip, never inside a UTF-8 sequence: a width of 3
    // keeps "abc" of "abcd".
    if (StartsCharacter(*p) && ++width > clip.Width()) break;
    head += *p;
  }
  PutHead();
}

// Called after either half of the head is set, so the two may be drawn in any order.
void FixedWidthCanvas::PutHead() { pages.back()[0] = head + " | " + number; }

PrintGeometry FixedGeometry(int width, int linesPerPage, int tabWidth) {
  PrintGeometry page;
  page.right = width;
  page.bottom = linesPerPage;
  page.linesPerPage = linesPerPage;
  page.tabWidth = tabWidth;
  return page;
}

PrintTest::PrintTest() {
  SetRunDocMgr(&manager);
  WriteGroupFiles({{"Printed", kGroupFolder, 6}});
}

PrintTest::~PrintTest() {
  // The views are built on the manager, so they go before it is withdrawn, the list ahead of the
  // groups it was opened from.
  list.reset();
  groups.reset();
  SetRunDocMgr(nullptr);
}

void PrintTest::Write(const std::vector<TestArticle>& articles) {
  WriteArticleDatabase(6, articles);
  count = articles.size();
  groups.emplace(manager);
  list.emplace(manager, groups->GetArticleListDocId(0), true);
}

SetN PrintTest::All() const {
  SetN set;
  for (std::size_t p = 0; p < count; ++p) set.Set(static_cast<long>(p));
  return set;
}

std::vector<FixedWidthCanvas::Page> PrintTest::Pages(const PrintGeometry& page, const SetN& positions) {
  ArticlePrintout printout(List(), positions);
  auto canvas = std::make_unique<FixedWidthCanvas>();
  // Ownership moves to the printout below; this reference stays valid while the printout lives,
  // and the pages are copied out before it is destroyed.
  FixedWidthCanvas& pages = *canvas;
  pages.rows = page.linesPerPage;
  printout.UseCanvas(std::move(canvas), page);
  printout.BeginDocument(1, 0, 0);
  TRect rect;
  // The cap of 99 pages ends the loop even if HasPage never turns false.
  for (int n = 1; n < 100 && printout.HasPage(n); ++n) printout.PrintPage(n, rect, 0);
  return pages.pages;
}

TestArticle Message(const std::string& subject, const std::string& header, const std::vector<std::string>& body) {
  TestArticle article;
  article.subject = subject;
  // Adds a single line end, so a blank line before the body has to come from the header's own
  // ending or from an empty first body line.
  article.body = header + "\r\n";
  for (const std::string& line : body) article.body += line + "\r\n";
  return article;
}
