// The program's main frame with one browser window whose group pane is the real one, beside two
// test panes or the real message list and message text panes, over the group database of the
// test's home directory (written before the rig).
#pragma once

#include "browser/browse_win.h"
#include "browser/cabinet_pane.h"
#include "browser/newsread/news_reader_app.h"
#include "store/docmgr/doc_mgr.h"
#include "tests/browser/test_panes.h"

class GroupPaneRig {
 public:
  enum OtherPanes { kTestPanes, kRealPanes };
  explicit GroupPaneRig(OtherPanes others = kTestPanes);
  ~GroupPaneRig();
  GroupPaneRig(const GroupPaneRig&) = delete;
  GroupPaneRig& operator=(const GroupPaneRig&) = delete;

  CabinetPane& Groups() const { return *groups; }
  // Only with the test panes.
  TestPane& ListPane() const { return *listPane; }
  BrowseWin& Window() const { return *window; }
  // The group pane's rows and the row its list shows as current.
  long Rows() const { return groups->GetView().RowCount(); }
  long Current() const { return groups->GetView().GetCurrent(); }
  void Select(long row) const;

  DocMgr documents;
  NewsReaderApp app{documents};

 private:
  CabinetPane* groups = nullptr;
  TestPane* listPane = nullptr;
  BrowseWin* window = nullptr;
};
