/*
 * Arranges gadgets in a row or column, paints them and passes them the mouse. Insert, Remove and
 * size changes lead to LayoutSession, which places the gadgets directly or has the decorated frame
 * resize the window, so that EvSize places them. Mouse moves go to the gadget in Capture,
 * otherwise to the one under the pointer, kept in AtMouse. Capture, AtMouse and Repeating point
 * into Gadgets, so Remove has to clear them.
 */
#include "platform/framework/gadget_window.h"

#include <algorithm>

#include "platform/framework/button_gadget.h"
#include "platform/framework/dc.h"
#include "platform/framework/decorated_frame.h"
#include "platform/framework/gadget.h"

namespace {

constexpr UINT kRepeatTimer = 0x7E01;

int ScreenPixelsFor(int pointSize) {
  HDC screen = ::GetDC(nullptr);
  int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ::ReleaseDC(nullptr, screen);
  // A negative height asks for the character height without internal leading: 8 points at 96 dpi
  // give -11.
  return -::MulDiv(pointSize, dpi, 72);
}

TPoint PointOf(LPARAM lParam) {
  // The casts to short keep the sign, since a captured mouse left of or above the window has
  // negative coordinates.
  return TPoint(static_cast<short>(LOWORD(static_cast<DWORD>(lParam))), static_cast<short>(HIWORD(static_cast<DWORD>(lParam))));
}

}  // namespace

TGadgetWindowFont::TGadgetWindowFont(int pointSize, bool bold, bool italic)
    : TFont("MS Sans Serif", ScreenPixelsFor(pointSize), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL,
            VARIABLE_PITCH | FF_SWISS, italic ? 1 : 0) {}

// A double click is handled as a press, so that the second of two quick clicks is not lost.
DEFINE_RESPONSE_TABLE(TGadgetWindow, TWindow,
                      Response::Message<&TGadgetWindow::EvMouseMove>(WM_MOUSEMOVE),
                      Response::Message<&TGadgetWindow::EvLButtonDown>(WM_LBUTTONDOWN),
                      Response::Message<&TGadgetWindow::EvLButtonDown>(WM_LBUTTONDBLCLK),
                      Response::Message<&TGadgetWindow::EvLButtonUp>(WM_LBUTTONUP),
                      Response::Message<&TGadgetWindow::EvTimer>(WM_TIMER),
                      Response::Message<&TGadgetWindow::EvSize>(WM_SIZE),
                      Response::Message<&TGadgetWindow::EvSysColorChange>(WM_SYSCOLORCHANGE))

TGadgetWindow::TGadgetWindow(TWindow* parent, TTileDirection direction, TFont* font, TModule* module)
    : TWindow(parent, nullptr, module), Direction(direction), Font(font ? font : new TGadgetWindowFont()) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  SetBkgndColor(::GetSysColor(COLOR_BTNFACE));
}

TGadgetWindow::~TGadgetWindow() {
  // The window owns its gadgets and its font, including a font passed to the constructor. Gadgets
  // deleted here get no call to Removed.
  for (TGadget* gadget : Gadgets) delete gadget;
  delete Font;
}

void TGadgetWindow::Insert(TGadget& gadget, TPlacement placement, TGadget* sibling) {
  // Without a sibling, or with one that is not in the list, Before means the front and After the
  // end. With A and B in the list, inserting C After A gives A, C, B.
  auto at = sibling ? std::find(Gadgets.begin(), Gadgets.end(), sibling) : Gadgets.end();
  if (at == Gadgets.end())
    at = placement == Before ? Gadgets.begin() : Gadgets.end();
  else if (placement == After)
    ++at;
  Gadgets.insert(at, &gadget);
  // Set before Inserted, so that the gadget can already reach its window there.
  gadget.Window = this;
  gadget.Inserted();
  if (HWindow) LayoutSession();
}

// Returns the gadget, which then belongs to the caller, or nullptr when it is not in this window.
TGadget* TGadgetWindow::Remove(TGadget& gadget) {
  auto it = std::find(Gadgets.begin(), Gadgets.end(), &gadget);
  if (it == Gadgets.end()) return nullptr;
  // Needs gadget.Window, so it comes before the pointer is cleared; Removed below can use the
  // window too.
  gadget.Invalidate(true);
  Gadgets.erase(it);
  if (AtMouse == &gadget) AtMouse = nullptr;
  if (Capture == &gadget) GadgetReleaseCapture(gadget);
  if (Repeating == &gadget) StopRepeat();
  gadget.Removed();
  gadget.Window = nullptr;
  if (HWindow) LayoutSession();
  return &gadget;
}

// Returns the first match; separators all share id 0.
TGadget* TGadgetWindow::GadgetWithId(int id) const {
  for (TGadget* gadget : Gadgets)
    if (gadget->GetId() == id) return gadget;
  return nullptr;
}

TGadget* TGadgetWindow::GadgetFromPoint(const TPoint& point) const {
  for (TGadget* gadget : Gadgets)
    if (gadget->GetBounds().Contains(point)) return gadget;
  return nullptr;
}

int TGadgetWindow::GetFontHeight() const { return Font->GetHeight(); }
int TGadgetWindow::GetFontAveWidth() const { return Font->GetAveWidth(); }

void TGadgetWindow::GetDesiredSize(TSize& size) {
  int along = 0, across = 0;
  for (TGadget* gadget : Gadgets) {
    TSize s;
    gadget->GetDesiredSize(s);
    // Spacing is added after the last gadget as well. Widths of 20 and 30 with a Spacing of 2 and
    // a Margin of 3 give 22 + 32 + 6 = 60. PositionGadgets counts the same way, so a window of the
    // desired size neither shrinks nor stretches its gadgets.
    along += (Direction == Horizontal ? s.cx : s.cy) + Spacing;
    across = std::max<int>(across, Direction == Horizontal ? s.cy : s.cx);
  }
  along += 2 * Margin;
  across += 2 * Margin;
  size = Direction == Horizontal ? TSize(along, across) : TSize(across, along);
}

// Works in three steps: measure the gadgets, fit the lengths to the room, then hand out bounds in
// list order. If even the minimum sizes are too long, the last gadgets run past the window's edge.
void TGadgetWindow::PositionGadgets() {
  TRect client = GetClientRect();
  bool horizontal = Direction == Horizontal;
  int room = (horizontal ? client.Width() : client.Height()) - 2 * Margin;
  std::vector<TSize> sizes(Gadgets.size());
  int used = 0, wide = 0;
  for (std::size_t i = 0; i < Gadgets.size(); ++i) {
    Gadgets[i]->GetDesiredSize(sizes[i]);
    used += (horizontal ? sizes[i].cx : sizes[i].cy) + Spacing;
    if (Gadgets[i]->WideAsPossible) ++wide;
  }
  // Short of room, gadgets that want more than their minimum give the difference back first.
  for (std::size_t i = 0; i < Gadgets.size() && used > room; ++i) {
    TSize least;
    Gadgets[i]->GetMinimumSize(least);
    int& length = horizontal ? sizes[i].cx : sizes[i].cy;
    // Earlier gadgets give first, each no more than is still needed. With 100 of room and 120
    // used, a gadget of 50 with a minimum of 35 gives min(20, 15) = 15, which leaves 5 for the
    // next ones. A gadget with nothing to spare yields zero or less and is left alone.
    const int give = std::min(used - room, length - (horizontal ? least.cx : least.cy));
    if (give > 0) {
      length -= give;
      used -= give;
    }
  }
  // The gadgets that stretch share the rest equally and the remainder stays empty: 100 among three
  // is 33 each.
  int extra = wide ? std::max(0, room - used) / wide : 0;
  int pos = Margin;
  int acrossRoom = (horizontal ? client.Height() : client.Width()) - 2 * Margin;
  for (std::size_t i = 0; i < Gadgets.size(); ++i) {
    int length = (horizontal ? sizes[i].cx : sizes[i].cy) + (Gadgets[i]->WideAsPossible ? extra : 0);
    // Gadgets fill the window's thickness but do not go below their desired one, even when the
    // window is too thin.
    int across = std::max<int>(horizontal ? sizes[i].cy : sizes[i].cx, acrossRoom);
    TRect bounds = horizontal ? TRect(pos, Margin, pos + length, Margin + across) : TRect(Margin, pos, Margin + across, pos + length);
    Gadgets[i]->SetBounds(bounds);
    pos += length + Spacing;
  }
}

void TGadgetWindow::LayoutSession() {
  if (!HWindow) return;
  TSize wanted;
  GetDesiredSize(wanted);
  TSize now = GetWindowRect().Size();
  bool horizontal = Direction == Horizontal;
  // Just the thickness is compared, the height of a row or the width of a column; a change there
  // affects how the frame divides its space.
  if ((horizontal ? wanted.cy != now.cy : wanted.cx != now.cx))
    if (auto* frame = dynamic_cast<TDecoratedFrame*>(GetParent()); frame && frame->IsInserted(*this)) {
      frame->Layout();
      return;  // the frame's move brings WM_SIZE, which places the gadgets
    }
  PositionGadgets();
  Invalidate(true);
}

void TGadgetWindow::GadgetChangedSize(TGadget&) { LayoutSession(); }

void TGadgetWindow::SetupWindow() {
  TWindow::SetupWindow();
  // Gadgets inserted before the window existed were not placed, as LayoutSession does nothing
  // without a handle.
  PositionGadgets();
}

void TGadgetWindow::EvSize(WPARAM, LPARAM) {
  PositionGadgets();
  Invalidate(true);
  DefaultProcessing();
}

void TGadgetWindow::EvSysColorChange() {
  // The background colour was copied at construction and has to be fetched again.
  SetBkgndColor(::GetSysColor(COLOR_BTNFACE));
  Invalidate(true);
}

void TGadgetWindow::Paint(TDC& dc, bool, TRect& rect) {
  for (TGadget* gadget : Gadgets) {
    TRect b = gadget->GetBounds();
    // The comparisons are strict because right and bottom are exclusive: a gadget from 0 to 20
    // does not touch an area that starts at 20.
    bool touches = b.left < rect.right && rect.left < b.right && b.top < rect.bottom && rect.top < b.bottom;
    if (touches) gadget->Paint(dc);
  }
}

bool TGadgetWindow::IdleAction(long idleCount) {
  // Runs on the first idle call of a series, and over a copy of the list, so that a CommandEnable
  // that inserts or removes gadgets does not upset the loop.
  if (idleCount == 0)
    for (TGadget* gadget : std::vector<TGadget*>(Gadgets)) gadget->CommandEnable();
  return TWindow::IdleAction(idleCount);
}

void TGadgetWindow::SetHintCommand(int id) {
  // The nearest decorated frame among the parents gets the hint; without one it is dropped.
  for (TWindow* w = GetParent(); w; w = w->GetParent())
    if (auto* frame = dynamic_cast<TDecoratedFrame*>(w)) {
      frame->SetHintCommand(id);
      return;
    }
}

bool TGadgetWindow::GadgetSetCapture(TGadget& gadget) {
  // One gadget holds the mouse at a time; asking again while holding it succeeds.
  if (Capture && Capture != &gadget) return false;
  Capture = &gadget;
  SetCapture();
  return true;
}

void TGadgetWindow::GadgetReleaseCapture(TGadget& gadget) {
  if (Capture != &gadget) return;
  Capture = nullptr;
  // While HintCapture is set the window still needs the mouse for itself, to notice it leaving.
  if (!HintCapture) ReleaseCapture();
}

void TGadgetWindow::StartRepeat(TGadget& gadget, UINT delayMs) {
  Repeating = &gadget;
  SetTimer(kRepeatTimer, delayMs);
}

void TGadgetWindow::StopRepeat() {
  if (!Repeating) return;
  Repeating = nullptr;
  KillTimer(kRepeatTimer);
}

void TGadgetWindow::EvTimer(WPARAM wParam, LPARAM) {
  if (wParam != kRepeatTimer) {
    DefaultProcessing();
    return;
  }
  // Each timer fires once; another tick needs a new StartRepeat, which can choose a different
  // delay.
  KillTimer(kRepeatTimer);
  // Repeating may be null when a timer message was already queued as StopRepeat ran; the cast then
  // yields null and nothing happens.
  if (auto* button = dynamic_cast<TButtonGadget*>(Repeating)) button->RepeatTick();
}

// A null gadget means that the mouse is over none. The old gadget hears of the leave before the
// new one hears of the enter.
void TGadgetWindow::EnterGadget(TGadget* gadget, UINT modKeys, const TPoint& point) {
  if (gadget == AtMouse) return;
  if (AtMouse) AtMouse->MouseLeave(modKeys, point);
  AtMouse = gadget;
  if (gadget) gadget->MouseEnter(modKeys, point);
  if (HintMode == EnterHints) SetHintCommand(gadget ? gadget->GetId() : 0);
}

void TGadgetWindow::EvMouseMove(WPARAM wParam, LPARAM lParam) {
  TPoint point = PointOf(lParam);
  auto modKeys = static_cast<UINT>(wParam);
  // During a gadget's capture no other gadget is entered and the hint stays as it is.
  if (Capture) {
    Capture->MouseMove(modKeys, point);
    return;
  }
  bool inside = GetClientRect().Contains(point);
  TGadget* under = inside ? GadgetFromPoint(point) : nullptr;
  // A separator counts as empty space, so moving onto it leaves the previous gadget.
  if (under && !under->IsHitTarget()) under = nullptr;
  EnterGadget(under, modKeys, point);
  if (HintMode != EnterHints) return;
  // In enter-hint mode the window holds the mouse while it is over it, to see it leave; leaving
  // is a move at (-1, -1), as a window that the mouse left sees it.
  if (inside && !HintCapture) {
    HintCapture = true;
    SetCapture();
  } else if (!inside && HintCapture) {
    HintCapture = false;
    ReleaseCapture();
    // PointOf turns 0xFFFF into -1. HintCapture is already false, so the nested call neither
    // releases the mouse nor sends another move.
    if (point.x != -1 || point.y != -1) SendMessage(WM_MOUSEMOVE, wParam, MAKELPARAM(0xFFFF, 0xFFFF));
  }
}

void TGadgetWindow::EvLButtonDown(WPARAM wParam, LPARAM lParam) {
  TPoint point = PointOf(lParam);
  TGadget* gadget = GadgetFromPoint(point);
  // A press on a disabled gadget does nothing and shows no press hint either.
  if (!gadget || !gadget->IsHitTarget() || !gadget->GetEnabled()) return;
  if (HintMode == PressHints) SetHintCommand(gadget->GetId());
  gadget->LButtonDown(static_cast<UINT>(wParam), point);
}

void TGadgetWindow::EvLButtonUp(WPARAM wParam, LPARAM lParam) {
  TPoint point = PointOf(lParam);
  // The release goes to the capturing gadget wherever the mouse is, so a gadget that wants it must
  // take the capture when pressed.
  if (Capture) Capture->LButtonUp(static_cast<UINT>(wParam), point);
  if (HintMode == PressHints) SetHintCommand(0);
}
