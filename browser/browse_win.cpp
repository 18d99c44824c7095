/*
 * Keeps the open browser windows, and the one that last had the focus, in two function-local
 * statics that the windows maintain themselves: the constructor enters a window, CleanupWindow or
 * the destructor takes it out. The limit on new windows, the refusal to close the last one and the
 * state of the Close items all follow from that count. OpenBrowserWindow builds the client and its
 * window, creates them, applies the stored placement when no other child is active and finally
 * merges the group pane's menu. CanClose writes that placement back.
 */
#include "browser/browse_win.h"

#include <algorithm>
#include <vector>

#include "browser/article_list_pane.h"
#include "browser/article_pane.h"
#include "browser/cabinet_pane.h"
#include "browser/pane.h"
#include "foundation/message_box.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/mdi_client.h"
#include "platform/framework/module.h"
#include "store/docmgr/doc_mgr.h"

namespace {

constexpr UINT kDeferredUpdate = WM_USER + 10;
constexpr WORD kBrowseIcon = 20490;
constexpr UINT kTooManyWindows = 4756;

// The pointers do not own their windows. A window has to leave the list before it is destroyed,
// because UpdateCloseItems dereferences each entry.
std::vector<BrowseWin*>& OpenWindows() {
  static std::vector<BrowseWin*> windows;
  return windows;
}

BrowseWin*& LastFocused() {
  static BrowseWin* window = nullptr;
  return window;
}

}  // namespace

DEFINE_RESPONSE_TABLE(BrowseWin, TMDIChild,
                      Response::Message<&BrowseWin::EvDeferredUpdate>(kDeferredUpdate),
                      Response::Message<&BrowseWin::EvClose>(WM_CLOSE),
                      Response::Message<&BrowseWin::EvSetFocus>(WM_SETFOCUS))

BrowseWin::BrowseWin(TMDIClient& parent, BrowseWinClient* client)
    : TMDIChild(parent, "", client), browseClient(client) {
  OpenWindows().push_back(this);
  counted = true;
}

// Repeats the removal for a window that is destroyed without passing through CleanupWindow, such
// as one whose creation failed early; counted tells whether it is still in the list.
BrowseWin::~BrowseWin() {
  if (counted) std::erase(OpenWindows(), this);
  if (LastFocused() == this) LastFocused() = nullptr;
}

int BrowseWin::GetCount() { return static_cast<int>(OpenWindows().size()); }

BrowseWin* BrowseWin::GetLastFocused() { return LastFocused(); }

void BrowseWin::GetWindowClass(WNDCLASS& wndClass) {
  TMDIChild::GetWindowClass(wndClass);
  TModule* module = GetModule();
  wndClass.hIcon = ::LoadIcon(module ? module->GetInstance() : nullptr, MAKEINTRESOURCE(kBrowseIcon));
}

void BrowseWin::SetupWindow() {
  TMDIChild::SetupWindow();
  // Posted, not called, so that the Close items are set from a later message, after this setup has
  // returned.
  PostMessage(kDeferredUpdate);
}

void BrowseWin::CleanupWindow() {
  // The window is going: it no longer counts, and the others' Close items follow.
  if (counted) std::erase(OpenWindows(), this);
  counted = false;
  if (LastFocused() == this) LastFocused() = nullptr;
  TMDIChild::CleanupWindow();
  // Must follow the removal: going from two windows to one, the count is already 1 here and the
  // remaining window's Close item is grayed.
  UpdateCloseItems();
}

void BrowseWin::UpdateCloseItems() {
  const bool enable = GetCount() >= 2;
  for (BrowseWin* window : OpenWindows())
    if (window->HWindow)
      if (HMENU menu = window->GetSystemMenu()) ::EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

LRESULT BrowseWin::EvDeferredUpdate(WPARAM, LPARAM) {
  UpdateCloseItems();
  return 0;
}

// For the last window the message ends here without reaching the base class, so the window stays
// open.
void BrowseWin::EvClose() {
  if (GetCount() > 1) CloseWindow();
}

void BrowseWin::EvSetFocus(WPARAM losing, LPARAM lParam) {
  LastFocused() = this;
  EvChildSetFocus(losing, lParam);
}

bool BrowseWin::CanClose() {
  if (!TMDIChild::CanClose()) return false;
  // With several windows open, the one that last had the focus decides what is stored; the others
  // pass through without writing.
  if (LastFocused() == this && HWindow) {
    WINDOWPLACEMENT placement;
    ::GetWindowPlacement(HWindow, &placement);
    TMDIClient* mdiClient = GetMDIClient();
    TMDIChild* active = mdiClient ? mdiClient->GetActiveMDIChild() : nullptr;
    // A window in the normal state is stored as maximized when the active child is maximized, so
    // the setting follows the state the MDI client is showing.
    if (placement.showCmd == SW_SHOWNORMAL && active && active->HWindow && ::IsZoomed(active->HWindow))
      placement.showCmd = SW_SHOWMAXIMIZED;
    SetPlacementParam(Setting::ViewBrowserPosition, placement);
  }
  return true;
}

void BrowseWin::MergePaneMenu() {
  const TMenuDescr* descr = browseClient->GetPane(kGroupPane)->GetMenuDescr();
  if (!descr) return;
  SetMenuDescr(*descr);
  TMDIClient* mdiClient = GetMDIClient();
  if (TDecoratedMDIFrame* frame = mdiClient ? mdiClient->GetFrame() : nullptr; frame && frame->HWindow) frame->DrawMenuBar();
}

BrowseWin* OpenBrowserWindow(TMDIClient& mdiClient, const BrowsePaneMaker& makePanes) {
  if (BrowseWin::GetCount() >= kMaxBrowseWindows) {
    ResourceMessageBox(MB_ICONEXCLAMATION, 0, 0, kTooManyWindows, kMaxBrowseWindows);
    return nullptr;
  }
  auto* client = new BrowseWinClient(nullptr, mdiClient.GetClientRect(), makePanes);
  auto* window = new BrowseWin(mdiClient, client);
  // Read before Create, since the new window may become the active child itself. Null selects the
  // stored placement further down; otherwise the new window just copies a maximized state.
  TMDIChild* active = mdiClient.GetActiveMDIChild();
  if (active && active->HWindow && ::IsZoomed(active->HWindow)) window->Attr.Style |= WS_MAXIMIZE;
  if (!window->Create()) {
    delete window;
    return nullptr;
  }
  if (!active) {
    WINDOWPLACEMENT placement;
    if (GetPlacementParam(Setting::ViewBrowserPosition, placement)) {
      placement.flags &= ~1u;
      window->MoveWindow(placement.rcNormalPosition, true);
      window->Show(static_cast<int>(placement.showCmd));
    } else {
      window->Show(SW_SHOWMAXIMIZED);
    }
  }
  window->MergePaneMenu();
  return window;
}

BrowseWin* OpenBrowserWindow(TMDIClient& mdiClient) {
  // The array order has to match BrowsePaneIndex, because the client picks its panes by those
  // indices.
  return OpenBrowserWindow(mdiClient, [](BrowseWinClient& client) {
    DocMgr& documents = GetDocMgr();
    return std::array<Pane*, 3>{new CabinetPane(&client), new ArticleListPane(&client, documents),
                                new ArticlePane(&client, documents)};
  });
}
