/*
 * Lets the list finish its own loss of focus first, then tells the pane which window gains the
 * focus.
 */
#include "browser/pane_list_browser.h"

#include "browser/pane.h"

DEFINE_RESPONSE_TABLE(PaneListBrowser, ListBrowser, Response::Message<&PaneListBrowser::EvKillFocusFirst>(WM_KILLFOCUS))

PaneListBrowser::PaneListBrowser(Pane& pane, ListIterator* iterator, ListPainter* painter, bool dragEnabled)
    : ListBrowser(&pane, iterator, painter, dragEnabled), owner(pane) {}

LRESULT PaneListBrowser::EvKillFocusFirst(WPARAM gaining, LPARAM) {
  const LRESULT result = EvKillFocus();
  // Windows passes null here when no window gains the focus.
  owner.FocusLeaving(HWindow, reinterpret_cast<HWND>(gaining));
  return result;
}
