/*
 * Keeps the frame's menu bar in step with the active MDI child. MergeMenu builds each new bar from
 * the frame's descriptor and an optional child descriptor, and remembers both the bar and the
 * child for later rebuilds. The bar borrows its popups, so it is detached and taken apart before
 * the descriptors go.
 */
#include "platform/framework/decorated_mdi_frame.h"

#include <utility>

#include "platform/framework/mdi_child.h"
#include "platform/framework/mdi_client.h"

DEFINE_RESPONSE_TABLE(TDecoratedMDIFrame, TDecoratedFrame,
                      Response::Message<&TDecoratedMDIFrame::EvInitMenuPopup>(WM_INITMENUPOPUP))

TDecoratedMDIFrame::TDecoratedMDIFrame(const char* title, TResId menuResId, TMDIClient& clientWnd,
                                       bool trackMenuSelection, TModule* module)
    : TDecoratedFrame(nullptr, title, &clientWnd, trackMenuSelection, module), MenuDescr(menuResId, module) {}

// The base destructor can't reach this class's override, so the bar has to be dropped here.
TDecoratedMDIFrame::~TDecoratedMDIFrame() { CleanupWindow(); }

void TDecoratedMDIFrame::CleanupWindow() {
  // The bar shares the descriptors' popups: it must go without them.
  if (HWindow && ::GetMenu(HWindow) == MergedBar) ::SetMenu(HWindow, nullptr);
  // The exchange clears the field first, so a second cleanup, by the destructor, can't destroy the
  // same bar twice.
  DestroyMergedMenu(std::exchange(MergedBar, nullptr));
  MergedChild = nullptr;
  TDecoratedFrame::CleanupWindow();
}

TMDIClient* TDecoratedMDIFrame::GetMDIClient() const { return dynamic_cast<TMDIClient*>(ClientWnd); }

void TDecoratedMDIFrame::SetMenuDescr(const TMenuDescr& menuDescr) {
  MenuDescr = menuDescr;
  // Rebuilds at once with the current child, because the old bar was made from the replaced
  // descriptor.
  MergeMenu(MergedChild);
}

bool TDecoratedMDIFrame::AssignMenu(TResId menuResId) {
  SetMenuDescr(TMenuDescr(menuResId, GetModule()));
  return MenuDescr.IsOK();
}

void TDecoratedMDIFrame::MergeMenu(const TMenuDescr* childMenuDescr) {
  // Just the pointer is kept, so the child's descriptor must live until another merge or cleanup
  // replaces it.
  MergedChild = childMenuDescr;
  HMENU old = MergedBar;
  MergedBar = childMenuDescr ? MenuDescr.Merge(*childMenuDescr) : MenuDescr.Merge(TMenuDescr());
  if (TMDIClient* client = GetMDIClient()) client->UpdateWindowMenu(GetWindowPopup());
  if (HWindow) {
    ::SetMenu(HWindow, MergedBar);
    ::DrawMenuBar(HWindow);
  }
  // The old bar goes last: until SetMenu has run, the window still uses it.
  DestroyMergedMenu(old);
}

HMENU TDecoratedMDIFrame::GetWindowPopup() const { return MenuDescr.WindowPopup(MergedChild); }

HWND TDecoratedMDIFrame::GetCommandTarget() {
  HWND focus = ::GetFocus();
  if (focus && (focus == HWindow || ::IsChild(HWindow, focus))) return focus;
  TMDIClient* client = GetMDIClient();
  if (client && client->GetActiveMDIChild() && client->GetActiveMDIChild()->HWindow)
    return client->GetActiveMDIChild()->HWindow;
  return TDecoratedFrame::GetCommandTarget();
}

void TDecoratedMDIFrame::SetupWindow() {
  TDecoratedFrame::SetupWindow();
  TMDIClient* client = GetMDIClient();
  TMDIChild* active = client ? client->GetActiveMDIChild() : nullptr;
  // A child may already be active when the frame's window is made, so its menu is merged from the
  // start.
  MergeMenu(active ? active->GetMenuDescr() : nullptr);
}

void TDecoratedMDIFrame::EvInitMenuPopup(WPARAM wParam, LPARAM lParam) {
  // Captions change while a child lives; the list is made current before it shows.
  auto popup = reinterpret_cast<HMENU>(wParam);
  // Other popups skip the refresh and go straight to the frame's handling.
  if (TMDIClient* client = GetMDIClient(); client && popup == GetWindowPopup()) client->UpdateWindowMenu(popup);
  TFrameWindow::EvInitMenuPopup(wParam, lParam);
}
