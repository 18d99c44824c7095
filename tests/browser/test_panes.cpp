/*
 * Builds panes that do no real work, so that a test can see what the browser window asks of them.
 * A request is written as a short string into the pane's call list, and the test takes that list
 * and compares it. Answers such as the selection or whether a search succeeds come from public
 * fields that the test sets beforehand. The child window takes the focus and reports to the same
 * list as its pane.
 */
#include "tests/browser/test_panes.h"

#include <algorithm>

#include "toolkit/header_win.h"

namespace {

// A plain window that takes the focus, as a pane's list or text window does, and handles
// Select All itself as a list does.
class FocusWindow : public TWindow {
 public:
  // The pane is both the parent window and the place where calls are recorded.
  explicit FocusWindow(TestPane* pane) : TWindow(pane, "main"), pane(pane) { Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP; }
  void CmSelectAll() { pane->Record("SelectAll"); }
  DECLARE_RESPONSE_TABLE(FocusWindow);

 private:
  TestPane* pane;
};

DEFINE_RESPONSE_TABLE(FocusWindow, TWindow, Response::Command<&FocusWindow::CmSelectAll>(4322))

std::string DocText(const DocId& id) { return std::to_string(id.name1) + "." + std::to_string(id.arg2); }

}  // namespace

TestPane::TestPane(BrowseWinClient* client, const char* name) : Pane(client, name), list(new FocusWindow(this)) {
  SetChildren(list, new HeaderWin(this, 0, nullptr, 1, false, true));
}

void TestPane::GetSelectedItems(SetN& items) {
  // An empty selection leaves the answer to the base class.
  if (selection.empty()) return Pane::GetSelectedItems(items);
  items.ClearAll();
  // The set needs room for the highest index: a selection of 2 and 5 gives size 6. The early
  // return above matters here, because max_element on an empty vector has nothing to point to.
  items.Resize(static_cast<std::uint32_t>(*std::max_element(selection.begin(), selection.end())) + 1);
  for (LONG item : selection) items.Set(static_cast<std::uint32_t>(item));
}

bool TestPane::FindNext(const std::string& text, bool fromStart) {
  Record(std::string("FindNext:") + text + (fromStart ? ":start" : ":next"));
  return text == findsText;
}

bool TestPane::SkipToNextUnread(bool includeCurrent, bool callerChoosesPane) {
  // The two digits are the two flags, so true and false read "SkipToNextUnreadGroup:10". The
  // overload without arguments that records the same name adds no colon or digits.
  Record(std::string("SkipToNextUnreadGroup:") + (includeCurrent ? "1" : "0") + (callerChoosesPane ? "1" : "0"));
  return nextUnreadFound;
}

void TestPane::ShowArticleList(const DocId& shown, bool forceAndSelect) {
  Record("ShowArticleList:" + DocText(shown) + (forceAndSelect ? ":select" : ""));
}

void TestPane::SelectArticle(const DocId& shown, LONG position) {
  Record("SelectArticle:" + DocText(shown) + ":" + std::to_string(position));
}

void TestPane::ShowArticle(const ArticleRange& shown) {
  Record("ShowArticle:" + DocText(shown.id) + "+" + std::to_string(shown.count));
}

void TestPane::ShowZoomState(Pane* activePane, bool zoomed) {
  // The base class still does its own work; the record comes on top of it.
  Pane::ShowZoomState(activePane, zoomed);
  Record(std::string("ZoomState:") + activePane->GetCaption() + (zoomed ? ":zoomed" : ""));
}

std::vector<std::string> TestPane::TakeCalls() {
  std::vector<std::string> taken;
  // The swap hands over the calls and leaves the pane's list empty, so the next look shows only
  // newer ones.
  taken.swap(calls);
  return taken;
}

BrowsePaneMaker MakeTestPanes(std::array<TestPane*, 3>& made) {
  // The array is captured by reference and filled only when the maker runs, so it must still exist
  // then, and its pointers are of no use before.
  return [&made](BrowseWinClient& client) {
    made = {new TestPane(&client, "groups"), new TestPane(&client, "list"), new TestPane(&client, "text")};
    return std::array<Pane*, 3>{made[0], made[1], made[2]};
  };
}
