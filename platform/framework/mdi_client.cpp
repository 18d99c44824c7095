/*
 * Manages MDI children in its own code, answering the WM_MDI messages instead of passing them on.
 * Menu commands, messages and calls from the children meet in a few methods that share the list of
 * children, the active pointer and each child's NormalRect. A child enters through ChildCreated
 * and leaves through ChildGone. NormalRect has to be taken while a child is in its normal state,
 * because RestoreChild moves it back there. A change of the active child ends in ChildrenChanged,
 * which merges that child's menu into the frame.
 */
#include "platform/framework/mdi_client.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/framework/command_enabler.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/mdi_child.h"

namespace {

// How far each cascaded child sits from the one before it.
int CascadeStep() { return ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME); }

// Slots fill from left to right and rows stack upwards from the bottom edge. In a client 500 wide,
// three icons fit in a row, so slot 4 lies at x = 160 in the second row from below. At least one
// per row keeps the division valid in a narrow client.
TRect IconPlace(const TRect& client, int slot) {
  int height = ::GetSystemMetrics(SM_CYCAPTION) + 2 * ::GetSystemMetrics(SM_CYFRAME);
  constexpr int kWidth = 160;
  int perRow = std::max<int>(1, client.Width() / kWidth);
  int x = (slot % perRow) * kWidth, y = client.bottom - (slot / perRow + 1) * height;
  return TRect(x, y, x + kWidth, y + height);
}

}  // namespace

// One enabler serves all five window commands. The listed children take the ids 0xFF00 to 0xFF08,
// the same nine that UpdateWindowMenu hands out.
DEFINE_RESPONSE_TABLE(TMDIClient, TWindow,
                      Response::Command<&TMDIClient::CmCascadeChildren>(CM_CASCADECHILDREN),
                      Response::Command<&TMDIClient::CmTileChildren>(CM_TILECHILDREN),
                      Response::Command<&TMDIClient::CmTileChildrenHoriz>(CM_TILECHILDRENHORIZ),
                      Response::Command<&TMDIClient::CmArrangeIcons>(CM_ARRANGEICONS),
                      Response::Command<&TMDIClient::CmCloseChildren>(CM_CLOSECHILDREN),
                      Response::CommandEnable<&TMDIClient::CeChildren>(CM_CASCADECHILDREN),
                      Response::CommandEnable<&TMDIClient::CeChildren>(CM_TILECHILDREN),
                      Response::CommandEnable<&TMDIClient::CeChildren>(CM_TILECHILDRENHORIZ),
                      Response::CommandEnable<&TMDIClient::CeChildren>(CM_ARRANGEICONS),
                      Response::CommandEnable<&TMDIClient::CeChildren>(CM_CLOSECHILDREN),
                      Response::CommandRange<&TMDIClient::CmListedChild>(IDW_FIRSTMDICHILD,
                                                                         IDW_FIRSTMDICHILD + kMaxListedMDIChildren - 1),
                      Response::Message<&TMDIClient::EvSize>(WM_SIZE),
                      Response::Message<&TMDIClient::EvMDIGetActive>(WM_MDIGETACTIVE),
                      Response::Message<&TMDIClient::EvMDIActivate>(WM_MDIACTIVATE),
                      Response::Message<&TMDIClient::EvMDIMaximize>(WM_MDIMAXIMIZE),
                      Response::Message<&TMDIClient::EvMDIRestore>(WM_MDIRESTORE),
                      Response::Message<&TMDIClient::EvMDINext>(WM_MDINEXT),
                      Response::Message<&TMDIClient::EvMDICascade>(WM_MDICASCADE),
                      Response::Message<&TMDIClient::EvMDITile>(WM_MDITILE),
                      Response::Message<&TMDIClient::EvMDIDestroy>(WM_MDIDESTROY))

TMDIClient::TMDIClient(TModule* module) : TWindow(nullptr, nullptr, module) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  SetBkgndColor(::GetSysColor(COLOR_APPWORKSPACE));
}

TMDIClient::~TMDIClient() = default;

void TMDIClient::SetupWindow() {
  UpdateWorkspaceColor();
  TWindow::SetupWindow();
}

bool TMDIClient::PreProcessMsg(MSG& msg) {
  // A negative key state means the key is down. Alt must be up, so Ctrl+Alt+F4 is left to the base
  // class.
  bool ctrlOnly = ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_MENU) >= 0;
  if (msg.message == WM_KEYDOWN && ctrlOnly && Active && Active->HWindow && (msg.wParam == VK_F4 || msg.wParam == VK_F6)) {
    WPARAM command = msg.wParam == VK_F4 ? SC_CLOSE : ::GetKeyState(VK_SHIFT) < 0 ? SC_PREVWINDOW : SC_NEXTWINDOW;
    // Sent as a system command, so the keys take the same path as the child's system menu:
    // EvSysCommand turns F6 into WM_MDINEXT and leaves closing to default processing.
    Active->SendMessage(WM_SYSCOMMAND, command, 0);
    return true;
  }
  return TWindow::PreProcessMsg(msg);
}

// Grows the client rectangle by the frame and caption that the child's style calls for. With a
// 4-pixel frame and a 20-pixel caption, (0, 0, 800, 600) would become (-4, -24, 804, 604). FALSE
// means that no menu bar is counted.
TRect TMDIClient::MaximizedPlace(const TMDIChild& child) const {
  RECT r = GetClientRect();
  ::AdjustWindowRect(&r, static_cast<DWORD>(::GetWindowLong(child.HWindow, GWL_STYLE)), FALSE);
  return TRect(r.left, r.top, r.right, r.bottom);
}

void TMDIClient::UpdateWorkspaceColor() {
  SetBkgndColor(::GetSysColor(COLOR_APPWORKSPACE));
  if (HWindow) Invalidate(true);
}

TDecoratedMDIFrame* TMDIClient::GetFrame() const { return dynamic_cast<TDecoratedMDIFrame*>(GetParent()); }

// Gives nullptr for a window that is not a listed child, which lets ChildGone pass over other
// windows in the z-order.
TMDIChild* TMDIClient::ChildOf(HWND hwnd) const {
  for (TMDIChild* child : MDIChildren)
    if (child->HWindow == hwnd) return child;
  return nullptr;
}

// Three quarters of the client, shifted one step per child until the next shift would leave the
// client. For 800 x 600 and a step of 25 the size is 600 x 450, which gives min(8, 6) + 1 = 7
// slots, so the eighth child starts at the corner again. At least one slot keeps the modulus valid
// in a tiny client.
TRect TMDIClient::DefaultPlace() const {
  TRect client = GetClientRect();
  int step = CascadeStep();
  int w = std::max<int>(client.Width() * 3 / 4, 100), h = std::max<int>(client.Height() * 3 / 4, 60);
  int slots = std::max(1, std::min((client.Width() - w) / step, (client.Height() - h) / step) + 1);
  int offset = (NextCascade % slots) * step;
  return TRect(offset, offset, offset + w, offset + h);
}

// Needs a child whose window exists. The child is listed and its normal place recorded before
// activation, which may maximize it at once.
void TMDIClient::ChildCreated(TMDIChild& child) {
  MDIChildren.push_back(&child);
  ++NextCascade;
  RememberNormalRect(child);
  ActivateChild(&child);
}

void TMDIClient::RememberNormalRect(TMDIChild& child) {
  const TRect onScreen = child.GetWindowRect();
  TPoint topLeft(onScreen.left, onScreen.top);
  ScreenToClient(topLeft);
  // Only the corner is converted; the size is the same in screen and client coordinates.
  child.NormalRect = TRect(topLeft, onScreen.Size());
  child.HasNormalRect = true;
}

void TMDIClient::ChildGone(TMDIChild& child) {
  auto it = std::find(MDIChildren.begin(), MDIChildren.end(), &child);
  // A child may report twice, from CleanupWindow and from its destructor; the second call ends
  // here.
  if (it == MDIChildren.end()) return;
  MDIChildren.erase(it);
  if (Active != &child) {
    ChildrenChanged();
    return;
  }
  bool wasMaximized = child.HWindow && ::IsZoomed(child.HWindow);
  // Cleared first so that ActivateChild sends nothing to the departing child. It then sees no old
  // window to take maximization from, so that is handed over below.
  Active = nullptr;
  // The next active child is the one nearest the top.
  TMDIChild* next = nullptr;
  for (HWND w = ::GetTopWindow(HWindow); w && !next; w = ::GetWindow(w, GW_HWNDNEXT)) next = ChildOf(w);
  if (next) {
    ActivateChild(next);
    if (wasMaximized && !::IsZoomed(next->HWindow)) MaximizeChild(*next);
  } else {
    ChildrenChanged();
  }
}

// A null child leaves none active. For the child that is already active, only its place in the
// z-order changes.
void TMDIClient::ActivateChild(TMDIChild* child) {
  if (child == Active) {
    if (child && child->HWindow) ::BringWindowToTop(child->HWindow);
    return;
  }
  TMDIChild* old = Active;
  HWND oldHwnd = old ? old->HWindow : nullptr;
  HWND newHwnd = child ? child->HWindow : nullptr;
  bool handOverMaximized = oldHwnd && ::IsZoomed(oldHwnd) && child;
  // Set before any message goes out, so that focus changes caused by the handlers find the new
  // child already active and do not start a second activation.
  Active = child;
  // The old child hears first, while the focus may still be inside it and can be remembered.
  if (oldHwnd) old->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(oldHwnd), reinterpret_cast<LPARAM>(newHwnd));
  if (child) {
    if (handOverMaximized) {
      RestoreChild(*old);
      // MaximizeChild does not call back into ActivateChild here, because Active is already this
      // child.
      if (!::IsZoomed(newHwnd)) MaximizeChild(*child);
    }
    ::BringWindowToTop(newHwnd);
    child->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(oldHwnd), reinterpret_cast<LPARAM>(newHwnd));
  }
  ChildrenChanged();
}

void TMDIClient::ChildrenChanged() {
  if (TDecoratedMDIFrame* frame = GetFrame()) frame->MergeMenu(Active ? Active->GetMenuDescr() : nullptr);
}

void TMDIClient::MaximizeChild(TMDIChild& child) {
  if (!child.HWindow) return;
  // At most one child stays maximized. Restoring the others first also means that the activation
  // below has nothing to hand over.
  for (TMDIChild* other : MDIChildren)
    if (other != &child && other->HWindow && ::IsZoomed(other->HWindow)) RestoreChild(*other);
  // The rectangle of a maximized or minimized window would overwrite the place to restore to.
  if (!::IsZoomed(child.HWindow) && !::IsIconic(child.HWindow)) RememberNormalRect(child);
  ::ShowWindow(child.HWindow, SW_SHOWMAXIMIZED);
  child.MoveWindow(MaximizedPlace(child), true);
  if (Active != &child) ActivateChild(&child);
}

void TMDIClient::RestoreChild(TMDIChild& child) {
  if (!child.HWindow) return;
  // Read before ShowWindow changes the state. A child already in its normal state is not moved, so
  // it stays where the user put it.
  bool changed = ::IsZoomed(child.HWindow) || ::IsIconic(child.HWindow);
  ::ShowWindow(child.HWindow, SW_RESTORE);
  if (changed && child.HasNormalRect) child.MoveWindow(child.NormalRect, true);
}

void TMDIClient::MinimizeChild(TMDIChild& child) {
  if (!child.HWindow || ::IsIconic(child.HWindow)) return;
  // Back to normal first, so that the place recorded next is not the maximized one.
  if (::IsZoomed(child.HWindow)) RestoreChild(child);
  RememberNormalRect(child);
  ::ShowWindow(child.HWindow, SW_SHOWMINNOACTIVE);
  ArrangeIcons();
}

// Slots are numbered over the minimized children alone, in order of creation, so a restored child
// leaves no gap.
void TMDIClient::ArrangeIcons() {
  TRect client = GetClientRect();
  int slot = 0;
  for (TMDIChild* child : MDIChildren)
    if (child->HWindow && ::IsIconic(child->HWindow)) child->MoveWindow(IconPlace(client, slot++), true);
}

void TMDIClient::CascadeChildren() {
  std::vector<TMDIChild*> shown;
  for (TMDIChild* child : MDIChildren) {
    if (!child->HWindow || ::IsIconic(child->HWindow) || !::IsWindowVisible(child->HWindow)) continue;
    RestoreChild(*child);
    shown.push_back(child);
  }
  TRect client = GetClientRect();
  int step = CascadeStep(), n = static_cast<int>(shown.size());
  // Leaves room for all the steps but never goes below half the client: four children in 800 x 600
  // with a step of 25 get 725 x 525.
  int w = std::max<int>(client.Width() - (n - 1) * step, client.Width() / 2);
  int h = std::max<int>(client.Height() - (n - 1) * step, client.Height() / 2);
  // The active child goes last, on top.
  std::stable_partition(shown.begin(), shown.end(), [this](TMDIChild* c) { return c != Active; });
  for (int i = 0; i < n; ++i) {
    shown[i]->MoveWindow(TRect(i * step, i * step, i * step + w, i * step + h), true);
    ::BringWindowToTop(shown[i]->HWindow);
  }
  // The next child created carries on the diagonal from here.
  NextCascade = n;
}

void TMDIClient::TileChildren(bool vertical) {
  std::vector<TMDIChild*> shown;
  for (TMDIChild* child : MDIChildren) {
    if (!child->HWindow || ::IsIconic(child->HWindow) || !::IsWindowVisible(child->HWindow)) continue;
    RestoreChild(*child);
    shown.push_back(child);
  }
  // Also keeps the division below from dividing by zero.
  if (shown.empty()) return;
  TRect client = GetClientRect();
  int n = static_cast<int>(shown.size());
  // The nearest grid to a square that holds them all: five children give across = 3 and down = 2.
  int across = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  int down = (n + across - 1) / across;
  // Tiling vertically puts the children side by side, horizontally one above the other.
  int columns = vertical ? across : down, rows = vertical ? down : across;
  for (int i = 0; i < n; ++i) {
    // Vertical tiling fills column by column, horizontal row by row. With five children tiled
    // vertically, i = 4 falls in column 2, row 0; it is alone there and gets the full height.
    int col = vertical ? i / rows : i % columns, row = vertical ? i % rows : i / columns;
    // The last column (row) may hold fewer windows; they share its height (width).
    int inLine = vertical ? std::min(rows, n - col * rows) : std::min(columns, n - row * columns);
    TRect r;
    if (vertical) {
      // Multiplying before dividing makes neighbours share an edge and leaves no gap from
      // rounding: three columns in a width of 100 meet at 33 and 66 and end at 100.
      r = TRect(client.Width() * col / columns, client.Height() * row / inLine, client.Width() * (col + 1) / columns,
                client.Height() * (row + 1) / inLine);
    } else {
      r = TRect(client.Width() * col / inLine, client.Height() * row / rows, client.Width() * (col + 1) / inLine,
                client.Height() * (row + 1) / rows);
    }
    shown[i]->MoveWindow(r, true);
  }
}

bool TMDIClient::CloseChildren() {
  // A copy, because closing a child can take it out of MDIChildren through ChildGone. All are
  // asked before the first is closed, so one refusal leaves every child open.
  std::vector<TMDIChild*> children = MDIChildren;
  for (TMDIChild* child : children)
    if (child->HWindow && !child->CanClose()) return false;
  for (TMDIChild* child : children) child->ShutDownWindow();
  return true;
}

void TMDIClient::UpdateWindowMenu(HMENU popup) const {
  if (!popup) return;
  bool hadList = false;
  // From the end backwards, so that a deletion does not shift the positions still to be visited.
  for (int i = ::GetMenuItemCount(popup) - 1; i >= 0; --i) {
    UINT id = ::GetMenuItemID(popup, i);
    if (id >= IDW_FIRSTMDICHILD && id < IDW_FIRSTMDICHILD + kMaxListedMDIChildren) {
      ::DeleteMenu(popup, static_cast<UINT>(i), MF_BYPOSITION);
      hadList = true;
    }
  }
  int last = ::GetMenuItemCount(popup) - 1;
  // The separator goes only if a list was found above it; otherwise it belongs to the menu itself.
  if (hadList && last >= 0 && (::GetMenuState(popup, static_cast<UINT>(last), MF_BYPOSITION) & MF_SEPARATOR))
    ::DeleteMenu(popup, static_cast<UINT>(last), MF_BYPOSITION);
  if (MDIChildren.empty()) return;
  ::AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
  int n = std::min<int>(static_cast<int>(MDIChildren.size()), kMaxListedMDIChildren);
  for (int i = 0; i < n; ++i) {
    // The digit is the mnemonic, as in "&1 Title", and the limit of nine keeps it to a single
    // digit. The id follows the position in MDIChildren, which CmListedChild uses to find the
    // child again.
    std::string text = "&" + std::to_string(i + 1) + " " + MDIChildren[i]->GetCaption();
    UINT flags = MF_STRING | (MDIChildren[i] == Active ? MF_CHECKED : MF_UNCHECKED);
    ::AppendMenu(popup, flags, IDW_FIRSTMDICHILD + static_cast<UINT>(i), text.c_str());
  }
}

void TMDIClient::CeChildren(TCommandEnabler& ce) { ce.Enable(!MDIChildren.empty()); }

void TMDIClient::CmListedChild(UINT id) {
  std::size_t index = id - IDW_FIRSTMDICHILD;
  // The id range covers nine entries even when fewer children exist.
  if (index >= MDIChildren.size()) return;
  TMDIChild* child = MDIChildren[index];
  // ActivateChild alone would leave a minimized child minimized.
  if (::IsIconic(child->HWindow)) RestoreChild(*child);
  ActivateChild(child);
}

void TMDIClient::EvSize(WPARAM wParam, LPARAM) {
  // While the client is minimized its size says nothing useful, so the children keep their places.
  if (wParam != SIZE_MINIMIZED) {
    for (TMDIChild* child : MDIChildren)
      if (child->HWindow && ::IsZoomed(child->HWindow)) child->MoveWindow(MaximizedPlace(*child), true);
    ArrangeIcons();
  }
  DefaultProcessing();
}

LRESULT TMDIClient::EvMDIGetActive(WPARAM, LPARAM lParam) {
  // The caller may pass a BOOL to learn whether the active child is maximized, or zero.
  if (lParam) *reinterpret_cast<BOOL*>(lParam) = Active && ::IsZoomed(Active->HWindow);
  return reinterpret_cast<LRESULT>(Active ? Active->HWindow : nullptr);
}

LRESULT TMDIClient::EvMDIActivate(WPARAM wParam, LPARAM) {
  if (TMDIChild* child = ChildOf(reinterpret_cast<HWND>(wParam))) ActivateChild(child);
  return 0;
}

LRESULT TMDIClient::EvMDIMaximize(WPARAM wParam, LPARAM) {
  if (TMDIChild* child = ChildOf(reinterpret_cast<HWND>(wParam))) MaximizeChild(*child);
  return 0;
}

LRESULT TMDIClient::EvMDIRestore(WPARAM wParam, LPARAM) {
  if (TMDIChild* child = ChildOf(reinterpret_cast<HWND>(wParam))) RestoreChild(*child);
  return 0;
}

LRESULT TMDIClient::EvMDINext(WPARAM wParam, LPARAM lParam) {
  if (MDIChildren.size() < 2) return 0;
  TMDIChild* from = wParam ? ChildOf(reinterpret_cast<HWND>(wParam)) : Active;
  auto it = std::find(MDIChildren.begin(), MDIChildren.end(), from);
  if (it == MDIChildren.end()) return 0;
  std::size_t i = static_cast<std::size_t>(it - MDIChildren.begin()), n = MDIChildren.size();
  // Wraps both ways in order of creation. With three children, the one before index 0 is (0 + 3 -
  // 1) % 3 = 2; adding n first keeps the unsigned index from going below zero.
  ActivateChild(MDIChildren[lParam ? (i + n - 1) % n : (i + 1) % n]);
  return 0;
}

LRESULT TMDIClient::EvMDICascade(WPARAM, LPARAM) {
  CascadeChildren();
  return TRUE;
}

LRESULT TMDIClient::EvMDITile(WPARAM wParam, LPARAM) {
  // Bit 0 is MDITILE_HORIZONTAL.
  TileChildren(!(wParam & 1));
  return TRUE;
}

LRESULT TMDIClient::EvMDIDestroy(WPARAM wParam, LPARAM) {
  // This handler does not ask CanClose, unlike CloseChildren.
  if (TMDIChild* child = ChildOf(reinterpret_cast<HWND>(wParam))) child->Destroy();
  return 0;
}
