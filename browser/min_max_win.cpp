/*
 * Draws one of four system pictures from the zoomed and pressed flags and turns a captured click
 * into a command for the parent. Button down takes the capture and opens a client DC that lasts
 * until button up; moves in between switch the pressed look, and a release over the window flips
 * the zoom state. SetZoomed called from outside changes the picture without sending the command.
 */
#include "browser/min_max_win.h"

#include <string>

#include "foundation/product.h"
#include "platform/framework/dc.h"
#include "platform/framework/gdi_objects.h"

DEFINE_RESPONSE_TABLE(MinMaxWin, TWindow,
                      Response::Message<&MinMaxWin::EvLButtonDown>(WM_LBUTTONDOWN),
                      Response::Message<&MinMaxWin::EvMouseMove>(WM_MOUSEMOVE),
                      Response::Message<&MinMaxWin::EvLButtonUp>(WM_LBUTTONUP))

namespace {

constexpr UINT kZoomCommand = 4326;

}  // namespace

MinMaxWin::MinMaxWin(TWindow* parent) : TWindow(parent, "MinMaxWin") {}

MinMaxWin::~MinMaxWin() = default;

const char* MinMaxWin::GetClassName() {
  static const std::string name = std::string(kMakerWord) + kProductWord + ":MinMaxWin";
  return name.c_str();
}

void MinMaxWin::GetWindowClass(WNDCLASS& wndClass) {
  TWindow::GetWindowClass(wndClass);
  wndClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
  // Without CS_DBLCLKS the second press of a fast double click comes as another WM_LBUTTONDOWN, so
  // both clicks count.
  wndClass.style &= ~CS_DBLCLKS;
}

void MinMaxWin::DrawPicture(TDC& dc) {
  WORD picture = zoomed ? (pressed ? OBM_RESTORED : OBM_RESTORE) : (pressed ? OBM_ZOOMD : OBM_ZOOM);
  TBitmap bitmap(::LoadBitmap(nullptr, MAKEINTRESOURCE(picture)), AutoDelete);
  if (!bitmap.GetHandle()) return;
  TMemoryDC memory(dc);
  memory.SelectObject(bitmap);
  // Centres the picture vertically: a client area 20 high and a bitmap 16 high give top 2.
  const int top = (GetClientRect().Height() - bitmap.Height()) / 2;
  dc.BitBlt(0, top, bitmap.Width(), bitmap.Height(), memory, 0, 0);
  memory.RestoreBitmap();
}

void MinMaxWin::Paint(TDC& dc, bool, TRect&) { DrawPicture(dc); }

bool MinMaxWin::SetZoomed(bool state) {
  if (zoomed == state) return false;
  zoomed = state;
  if (HWindow) Invalidate(false);
  return true;
}

void MinMaxWin::SetPressed(bool state) {
  if (pressed == state) return;
  pressed = state;
  if (pressedDC) DrawPicture(*pressedDC);
}

void MinMaxWin::EvLButtonDown(WPARAM, LPARAM) {
  SetCapture();
  captured = true;
  pressedDC = std::make_unique<TClientDC>(HWindow);
  SetPressed(true);
}

void MinMaxWin::EvMouseMove(WPARAM, LPARAM point) {
  if (!captured) return;
  SetPressed(GetClientRect().Contains(TPoint(GET_X_LPARAM(point), GET_Y_LPARAM(point))));
}

void MinMaxWin::EvLButtonUp(WPARAM, LPARAM) {
  if (!captured) return;
  // The flag is saved first because SetPressed(false) clears it, and that call must come before
  // pressedDC is reset, since it draws the released picture through it.
  const bool wasPressed = pressed;
  SetPressed(false);
  captured = false;
  pressedDC.reset();
  ReleaseCapture();
  if (!wasPressed) return;
  SetZoomed(!zoomed);
  if (Parent) Parent->SendMessage(WM_COMMAND, kZoomCommand, 0);
}
