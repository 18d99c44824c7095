// The list window of a pane: losing the focus to a window outside the pane makes the pane's
// header inactive.
#pragma once

#include "toolkit/list_browser.h"

class Pane;

class PaneListBrowser : public ListBrowser {
 public:
  PaneListBrowser(Pane& pane, ListIterator* iterator, ListPainter* painter, bool dragEnabled);

 protected:
  LRESULT EvKillFocusFirst(WPARAM gaining, LPARAM);
  DECLARE_RESPONSE_TABLE(PaneListBrowser);

 private:
  Pane& owner;
};
