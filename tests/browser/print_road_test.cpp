// Printing in the running program: Print is greyed until a message is chosen, Ctrl+P in the
// message list prints the chosen messages through the program's printer (here to a PDF file)
// and Print in the text pane prints the message it shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "browser/article_list_pane.h"
#include "browser/article_list_win_view.h"
#include "browser/article_pane.h"
#include "browser/browse_win.h"
#include "browser/browse_win_client.h"
#include "browser/cabinet_pane.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/command_enabler.h"
#include "platform/framework/printer.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "store/group_rec.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/pdf_to_text.h"
#include "tests/support/road_test.h"
#include "toolkit/list_browser.h"

namespace {

constexpr UINT kCmShowSubscribed = 4338;
// The same id serves twice: Enabled asks a pane about it, and Command sends it near the end of the
// test.
constexpr UINT kCmPrint = 24337;

// The stored body holds its own headers, and the empty line after Subject ends them. The subject
// goes into both the list row and the header.
TestArticle Article(const std::string& subject, const std::string& body) {
  TestArticle article;
  article.subject = subject;
  article.body = "Newsgroups: comp.print\r\nSubject: " + subject + "\r\n\r\n" + body + "\r\n";
  return article;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class PrintRoadTest : public RoadTest {
 protected:
  // The fixture's constructor runs before the test body, so the setting is in place by the time
  // Start is called.
  PrintRoadTest() { SetIntParam(Setting::OnlineAutoView, 0); }

  // Whether the pane offers the command.
  static bool Enabled(TWindow& pane, UINT id) {
    // The question goes straight to the given pane, so the list and the text pane can be asked in
    // turn whichever of them is active.
    TCommandEnabler enabler(id);
    pane.EvCommandEnable(enabler);
    return enabler.IsEnabled();
  }
  // Reading also removes the file, so a later check cannot pass on the pages of an earlier print.
  std::vector<std::string> PrintedPages() {
    const std::vector<std::string> pages = PdfPagesText(pdf);
    std::remove(pdf.c_str());
    return pages;
  }
  // The path comes from ini, a member of a base class, which is already built when this
  // initializer runs.
  const std::string pdf = ini.Dir().File("printed.pdf");
};

TEST_F(PrintRoadTest, CtrlPInTheListAndPrintInTheTextPane) {
  WriteGroupFiles({{"comp.print", kGroupSubscribed, 7}});
  WriteArticleDatabase(7, {Article("First message", "The first body."), Article("Second message", "The second body.")});
  Start();
  const Browser browser = CloseSplash();
  ASSERT_NE(browser.list, nullptr);
  ASSERT_NE(browser.text, nullptr);
  // Set before the first print and only once: the later prints go through the same printer to the
  // same path.
  main->GetPrinter()->SetOutputFile(pdf.c_str());
  Command(kCmShowSubscribed);
  browser.groups->GetList()->SetFocus();
  browser.groups->GetList()->SetCurrentRow(0, true);
  Key(VK_RETURN);
  // The rows arrive while messages are handled, so the test waits up to two seconds for both
  // articles before it touches the list.
  ASSERT_TRUE(PumpMessagesUntil([&] { return browser.list->GetView().GetRowCount() == 2; }, 2000));
  ListBrowser& rows = *browser.list->GetListBrowser();
  rows.SetFocus();

  // Row 1 is the second article, so its text must be on the page and the first body must not.
  rows.SetCurrentRow(1, true);
  EXPECT_TRUE(Enabled(*browser.list, kCmPrint));
  Key('P', KEY_CONTROL);
  std::vector<std::string> pages = PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(Has(pages[0], "Second message")) << pages[0];
  EXPECT_TRUE(Has(pages[0], "The second body.")) << pages[0];
  EXPECT_FALSE(Has(pages[0], "The first body.")) << pages[0];

  rows.CmSelectAll();
  Key('P', KEY_CONTROL);
  pages = PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  // Both short messages share one page in list order. If the first body were missing, find would
  // give npos, the largest value, and the comparison would fail.
  EXPECT_LT(pages[0].find("The first body."), pages[0].find("The second body.")) << pages[0];

  // The message shown in the text pane.
  EXPECT_FALSE(Enabled(*browser.text, kCmPrint));
  rows.SetCurrentRow(0, true);
  Key(VK_RETURN);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Enabled(*browser.text, kCmPrint); }, 2000));
  // The focus was last put in the list, so the text pane is made the active one before the command
  // is sent.
  browser.window->GetBrowseClient().ActivatePane(browser.text);
  Command(kCmPrint);
  pages = PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(Has(pages[0], "The first body.")) << pages[0];
  EXPECT_FALSE(Has(pages[0], "The second body.")) << pages[0];
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

}  // namespace
