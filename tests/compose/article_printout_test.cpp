// Pages of printed messages on a canvas of equal-width characters: the header lines of each
// fields mode, wrapping at the last blank that fits, words wider than the page, page breaks after
// messages and threads, pages too short to print on, and the running head's clip.
#include <gtest/gtest.h>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "tests/compose/print_fixture.h"

namespace {

using Page = FixedWidthCanvas::Page;

const char* const kNewsHeader =
    "Path: a!b\r\nFrom: Ann <ann@example.org>\r\nNewsgroups: comp.test\r\nSubject: Hello\r\n"
    "Date: 9 Sep 2001\r\n";
const char* const kMailHeader = "From: bob@example.net\r\nTo: ann@example.org\r\nSubject: Mail\r\n";

TEST_F(PrintTest, EachFieldsModePrintsItsHeaderLines) {
  Write({Message("Hello", kNewsHeader, {"first", "", "last"}), Message("Mail", kMailHeader, {"mail body"})});
  const Page one = {"Hello | Page 1", "", "", "========", "Newsgroups: comp.test", "Subject: Hello",
                    "From: Ann <ann@example.org>", "Date: 9 Sep 2001", "", "first", "", "last", "", "",
                    // An e-mail message still shows its Newsgroups line, empty after the colon.
                    "========", "Newsgroups:", "Subject: Mail", "From: bob@example.net", "Date:", "",
                    "mail body", "", "", "", ""};
  EXPECT_EQ(Pages(FixedGeometry(40, 25)), std::vector<Page>{one});

  SetIntParam(Setting::PrintFields, 0);
  const Page none = {"Hello | Page 1", "", "", "========", "first", "", "last", "", "", "========", "mail body", ""};
  EXPECT_EQ(Pages(FixedGeometry(40, 12)), std::vector<Page>{none});

  SetIntParam(Setting::PrintFields, 2);
  const Page all = {"Hello | Page 1", "", "", "========", "Path: a!b", "From: Ann <ann@example.org>",
                    "Newsgroups: comp.test", "Subject: Hello", "Date: 9 Sep 2001", "", "first", "", "last", "", "",
                    "========", "From: bob@example.net", "To: ann@example.org", "Subject: Mail", "", "mail body"};
  EXPECT_EQ(Pages(FixedGeometry(40, 21)), std::vector<Page>{all});
}

TEST_F(PrintTest, BodyLinesWrapAtTheLastBlankThatFits) {
  SetIntParam(Setting::PrintFields, 0);
  Write({Message("Wrap", "Subject: Wrap\r\n",
                 {"The quick brown fox jumps over", "abcdefghijklmnopqrstuvwxyz0123", "  indented_word_wider_than_page",
                  "word    ", "a\tb\tc", "ä ööööööööööööööööööööööö", "short"})});
  const Page expected = {"Wrap | Page 1",
                         "",
                         "",
                         "========",
                         "The quick brown fox",
                         "jumps over",
                         // A word wider than the page is cut where it stops fitting.
                         "abcdefghijklmnopqrst",
                         "uvwxyz0123",
                         // Leading blanks are no place to break: the word is cut, nothing dropped.
                         "  indented_word_wide",
                         "r_than_page",
                         "word",
                         "a       b       c",
                         // Cuts fall between characters, never inside one.
                         "ä",
                         "öööööööööööööööööööö",
                         "ööö",
                         "short"};
  EXPECT_EQ(Pages(FixedGeometry(20, 16)), std::vector<Page>{expected});
}

TEST_F(PrintTest, AVeryLongLineBreaksOnlyAtBlanksAndLosesNothing) {
  SetIntParam(Setting::PrintFields, 0);
  std::string line;
  for (int i = 0; i < 400; ++i) line += (i % 7 ? "ab " : "abcdefgh ");
  Write({Message("Long", "Subject: Long\r\n", {line})});
  // Widths below and above the first measured start.
  for (const int width : {30, 300}) {
    std::string joined;
    std::size_t rows = 0;
    for (const Page& page : Pages(FixedGeometry(width, 40))) {
      for (std::size_t r = 1; r < page.size(); ++r) {
        if (page[r].empty() || page[r] == "========") continue;
        EXPECT_LE(page[r].size(), static_cast<std::size_t>(width));
        EXPECT_NE(page[r].back(), ' ');
        joined += page[r] + " ";
        ++rows;
      }
    }
    EXPECT_EQ(joined, line) << width;
    EXPECT_GE(rows, line.size() / static_cast<std::size_t>(width)) << width;
  }
}

TEST_F(PrintTest, MessagesContinueOnTheNextPageOrStartOneAfterAPageBreak) {
  SetIntParam(Setting::PrintFields, 0);
  std::vector<TestArticle> articles = {Message("One", "", {"1a", "1b", "1c", "1d"}),
                                       Message("Two", "", {"2a"}), Message("Three", "", {"3a"})};
  articles[0].links = kFirstOfThread;
  articles[1].links = kLastOfThread;
  Write(articles);
  // Seven printing lines a page; the head names the message being printed when the page began.
  EXPECT_EQ(Pages(FixedGeometry(20, 10)),
            (std::vector<Page>{{"One | Page 1", "", "", "========", "1a", "1b", "1c", "1d", "", ""},
                               {"Two | Page 2", "", "", "========", "2a", "", "", "========", "3a", ""}}));

  SetIntParam(Setting::PrintPageBreaks, 1);
  EXPECT_EQ(Pages(FixedGeometry(20, 10)),
            (std::vector<Page>{{"One | Page 1", "", "", "========", "1a", "1b", "1c", "1d", "", ""},
                               {"Two | Page 2", "", "", "========", "2a", "", "", "", "", ""},
                               {"Three | Page 3", "", "", "========", "3a", "", "", "", "", ""}}));

  // After the last message of each thread only.
  SetIntParam(Setting::PrintPageBreaks, 2);
  EXPECT_EQ(Pages(FixedGeometry(20, 12)),
            (std::vector<Page>{{"One | Page 1", "", "", "========", "1a", "1b", "1c", "1d", "", "", "========", "2a"},
                               {"Three | Page 2", "", "", "========", "3a", "", "", "", "", "", "", ""}}));
}

TEST_F(PrintTest, AMessageThatFillsThePageLeavesNoEmptyPageBehind) {
  SetIntParam(Setting::PrintFields, 0);
  Write({Message("Full", "", {"a", "b", "c"}), Message("Next", "", {"n"})});
  // The first message ends on the last line of page 1: its blank lines are not carried over.
  EXPECT_EQ(Pages(FixedGeometry(20, 7)), (std::vector<Page>{{"Full | Page 1", "", "", "========", "a", "b", "c"},
                                                           {"Next | Page 2", "", "", "========", "n", "", ""}}));
  EXPECT_EQ(Pages(FixedGeometry(20, 7), [] {
              SetN first;
              first.Set(0);
              return first;
            }()).size(),
            1u);
  SetIntParam(Setting::PrintPageBreaks, 1);
  EXPECT_EQ(Pages(FixedGeometry(20, 7)).size(), 2u);
}

TEST_F(PrintTest, TooFewLinesPrintNothingAndMessagesWithoutBodiesAreSkipped) {
  SetIntParam(Setting::PrintFields, 0);
  TestArticle headerOnly;
  headerOnly.subject = "Not stored";
  Write({headerOnly, Message("Stored", "", {"text"})});
  EXPECT_TRUE(Pages(FixedGeometry(20, 3)).empty());
  const std::vector<Page> pages = Pages(FixedGeometry(20, 4));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], (Page{"Stored | Page 1", "", "", "========"}));
  EXPECT_EQ(pages[1][0], "Stored | Page 2");
}

TEST_F(PrintTest, TheRunningHeadStopsTwicePageNumberWidthBeforeTheRightMargin) {
  SetIntParam(Setting::PrintFields, 0);
  Write({Message("A subject much longer than the page allows", "", {"x"})});
  // "Page 1" is six wide: the subject may run to 30 - 12.
  EXPECT_EQ(Pages(FixedGeometry(30, 5))[0][0], "A subject much lon | Page 1");
  // Not left of the left margin on a narrow page.
  EXPECT_EQ(Pages(FixedGeometry(10, 5))[0][0], " | Page 1");
}

TEST(PageGeometryTest, MarginsLinesAndTabs) {
  IniFixture ini;
  // Letter at 300 dots per inch, the default margins of three quarters of an inch.
  PrintGeometry page = PageGeometry(TSize(2550, 3300), TSize(300, 300), 50, 20);
  EXPECT_EQ(page.left, 225);
  EXPECT_EQ(page.top, 225);
  EXPECT_EQ(page.right, 2325);
  EXPECT_EQ(page.bottom, 3075);
  EXPECT_EQ(page.linesPerPage, 57);
  EXPECT_EQ(page.tabWidth, 160);

  SetIntParam(Setting::PrintLeftMargin, 500);
  SetIntParam(Setting::PrintRightMargin, 500);
  SetIntParam(Setting::PrintBottomMargin, 10000);
  SetIntParam(Setting::ArticleTabSpacing, 0);
  page = PageGeometry(TSize(2550, 3300), TSize(300, 200), 0, 20);
  EXPECT_EQ(page.right, page.left);
  EXPECT_EQ(page.bottom, page.top);
  EXPECT_EQ(page.top, 150);
  EXPECT_EQ(page.linesPerPage, 0);
  EXPECT_EQ(page.tabWidth, 20);
}

}  // namespace
