// Printing messages of a folder written for the test: a canvas on which every character is one
// unit wide and every line one unit high, which keeps what each page shows as rows of text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compose/article_printout.h"
#include "store/group_file_view.h"
#include "tests/support/group_db_fixture.h"

class FixedWidthCanvas : public PrintCanvas {
 public:
  // Row 0 is the running head: the subject as far as its clip lets it show, " | ", the number.
  using Page = std::vector<std::string>;
  std::vector<Page> pages;
  int rows = 0;

  void BeginPage() override { pages.emplace_back(static_cast<std::size_t>(rows)); }
  int TabbedWidth(const char* text, int count, int tabWidth) override;
  void TabbedText(int x, int y, const char* text, int count, int tabWidth, int tabOrigin) override;
  int TextWidth(const char* text) override;
  void RightAlignedText(int x, int y, const char* text) override;
  void OpaqueClippedText(const TRect& clip, const char* text) override;

 private:
  std::string Expanded(const char* text, int count, int tabWidth) const;
  std::string number, head;
  void PutHead();
};

// Page geometry of the fixed-width canvas: the width in characters and the lines per page.
PrintGeometry FixedGeometry(int width, int linesPerPage, int tabWidth = 8);

class PrintTest : public GroupDbTest {
 protected:
  PrintTest();
  ~PrintTest() override;

  // The folder's messages, in list order.
  void Write(const std::vector<TestArticle>& articles);
  SetN All() const;
  ArticleList& List() { return *list->GetList(); }
  // Every page of the set on the fixed-width canvas.
  std::vector<FixedWidthCanvas::Page> Pages(const PrintGeometry& page, const SetN& positions);
  std::vector<FixedWidthCanvas::Page> Pages(const PrintGeometry& page) { return Pages(page, All()); }

 private:
  std::size_t count = 0;
  std::optional<GroupFileView> groups;
  std::optional<ArticleListView> list;
};

// A message of the subject with the header lines and the body lines, each ended by CR LF.
TestArticle Message(const std::string& subject, const std::string& header, const std::vector<std::string>& body);
