/*
 * Arranges child windows around the edges of a frame and routes menu hints to a status bar.
 * Inserting, removing, resizing or changing the client window leads to Layout, which walks the
 * decorations in insertion order and cuts each one's strip from the area still free. The client
 * window gets the remainder. Menu selections become command ids, whose string resources are sent
 * to the first status bar found.
 */
#include "platform/framework/decorated_frame.h"

#include <algorithm>

#include "platform/framework/gadget_window.h"
#include "platform/framework/module.h"
#include "platform/framework/status_bar.h"

namespace {

// How much of the frame's edge a decoration wants: a gadget window knows, any other window
// keeps the size it has (or was given).
TSize WantedSize(TWindow& w) {
  if (auto* gadgets = dynamic_cast<TGadgetWindow*>(&w)) {
    TSize size;
    gadgets->GetDesiredSize(size);
    return size;
  }
  if (w.HWindow) return w.GetWindowRect().Size();
  return TSize(w.Attr.W == CW_USEDEFAULT ? 0 : w.Attr.W, w.Attr.H == CW_USEDEFAULT ? 0 : w.Attr.H);
}

}  // namespace

DEFINE_RESPONSE_TABLE(TDecoratedFrame, TFrameWindow,
                      Response::Message<&TDecoratedFrame::EvSize>(WM_SIZE),
                      Response::Message<&TDecoratedFrame::EvMenuSelect>(WM_MENUSELECT))

TDecoratedFrame::TDecoratedFrame(TWindow* parent, const char* title, TWindow* clientWnd, bool trackMenuSelection,
                                 TModule* module)
    : TFrameWindow(parent, title, clientWnd, module), TrackMenuSelection(trackMenuSelection) {}

void TDecoratedFrame::Insert(TWindow& decoration, TLocation location) {
  // Inserting a window again moves it to the end of the order, and perhaps to another edge,
  // without a duplicate entry.
  if (IsInserted(decoration)) Remove(decoration);
  if (decoration.GetParent() != this) decoration.SetParent(this);
  decoration.Attr.Style = (decoration.Attr.Style & ~WS_POPUP) | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  Decorations.push_back(Decoration{&decoration, location});
  // Remove leaves this list alone, so a hidden status bar can still be found.
  if (std::find(Known.begin(), Known.end(), &decoration) == Known.end()) Known.push_back(&decoration);
  // Before the frame has a window, recording the decoration is enough: SetupWindow runs the layout
  // later.
  if (!HWindow) return;
  if (!decoration.HWindow) decoration.Create();
  decoration.Show(SW_SHOWNA);
  Layout();
}

bool TDecoratedFrame::Remove(TWindow& decoration) {
  auto it = std::find_if(Decorations.begin(), Decorations.end(), [&](const Decoration& d) { return d.Window == &decoration; });
  if (it == Decorations.end()) return false;
  Decorations.erase(it);
  // Clearing the style too keeps a window that isn't created yet from appearing at its creation.
  decoration.Attr.Style &= ~WS_VISIBLE;
  if (decoration.HWindow) decoration.Show(SW_HIDE);
  if (HWindow) Layout();
  return true;
}

bool TDecoratedFrame::IsInserted(const TWindow& decoration) const {
  return std::any_of(Decorations.begin(), Decorations.end(), [&](const Decoration& d) { return d.Window == &decoration; });
}

TWindow* TDecoratedFrame::SetClientWindow(TWindow* clientWnd) {
  TWindow* old = TFrameWindow::SetClientWindow(clientWnd);
  if (HWindow) Layout();
  return old;
}

void TDecoratedFrame::SetupWindow() {
  TFrameWindow::SetupWindow();
  Layout();
}

void TDecoratedFrame::Layout() {
  if (!HWindow) return;
  TRect area = GetClientRect();
  // Order decides the corners. In a 400 by 300 client area, a top bar 30 high takes rows 0 to 30
  // and a bottom bar 20 high takes 280 to 300; a left bar inserted after them spans just 30 to
  // 280.
  for (const Decoration& d : Decorations) {
    TWindow& w = *d.Window;
    if (!w.HWindow) w.Create();
    TSize size = WantedSize(w);
    TRect place = area;
    switch (d.Location) {
      case Top:
        // The clamp stops a strip at the far edge of the free area, so later strips and the client
        // can shrink to nothing but never get a negative size.
        place.bottom = std::min<int>(area.bottom, area.top + size.cy);
        area.top = place.bottom;
        break;
      case Bottom:
        place.top = std::max<int>(area.top, area.bottom - size.cy);
        area.bottom = place.top;
        break;
      case Left:
        place.right = std::min<int>(area.right, area.left + size.cx);
        area.left = place.right;
        break;
      case Right:
        place.left = std::max<int>(area.left, area.right - size.cx);
        area.right = place.left;
        break;
    }
    w.MoveWindow(place, true);
  }
  ClientArea = area;
  if (ClientWnd && ClientWnd->HWindow) ClientWnd->MoveWindow(area, true);
}

void TDecoratedFrame::EvSize(WPARAM wParam, LPARAM) {
  // A minimized frame has no client area to share. A plain window asks for its current size, so
  // squeezing it to nothing here would leave it that way after the frame is restored.
  if (wParam != SIZE_MINIMIZED) Layout();
  DefaultProcessing();
}

TStatusBar* TDecoratedFrame::GetStatusBar() const {
  for (TWindow* w : Known)
    if (auto* bar = dynamic_cast<TStatusBar*>(w)) return bar;
  return nullptr;
}

void TDecoratedFrame::SetHintCommand(int id) {
  TStatusBar* bar = GetStatusBar();
  if (!bar || !bar->HWindow) return;
  if (id <= 0) {
    bar->SetHintText(nullptr);
    return;
  }
  // Longer hints are cut to 1023 characters and the terminator.
  char text[1024] = "";
  TModule* module = GetModule();
  ::LoadString(module ? module->GetInstance() : nullptr, static_cast<UINT>(id), text, sizeof text);
  bar->SetHintText(text);
}

void TDecoratedFrame::EvMenuSelect(WPARAM wParam, LPARAM lParam) {
  if (TrackMenuSelection) {
    UINT flags = HIWORD(static_cast<DWORD>(wParam));
    bool closed = flags == 0xFFFF && lParam == 0;
    // Popups, separators and system menu entries have no hint of their own and clear the old one.
    // Flags of 0 with 101 in the low word ask for string 101.
    bool item = !closed && !(flags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU));
    SetHintCommand(item ? LOWORD(static_cast<DWORD>(wParam)) : 0);
  }
  DefaultProcessing();
}
