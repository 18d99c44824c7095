// Where a window's frame, caption, scroll bars and client area lie, which part of the surface
// it may paint, and how the layer draws the parts that are not the client's.
#include <QImage>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <vector>

#include "platform/win/non_client_frame.h"
#include "platform/win/window_host.h"
#include "platform/win/win_input.h"
#include "platform/win/win_position.h"
#include "platform/win/win_scroll.h"
#include "platform/win/scroll_bar_layout.h"

namespace {

// RECT excludes its right and bottom edges, while QRect built from two points includes the second
// one, hence the - 1. {0, 0, 10, 5} becomes a QRect 10 wide and 5 high.
QRect ToQRect(const RECT& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

// The tests run from the strongest style to the weakest, and the first match wins. WS_CAPTION is
// WS_BORDER and WS_DLGFRAME together, so it is compared as a whole mask: a child with a full
// caption is not taken for a dialog frame by that test and can fall through to the plain border.
int FrameWidth(DWORD style, DWORD exStyle) {
  bool topLevel = !(style & WS_CHILD);
  // The desktop draws the frame of a top-level window with a caption.
  if (topLevel && (style & WS_CAPTION) == WS_CAPTION) return 0;
  if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if ((style & WS_CAPTION) == WS_DLGFRAME || (exStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXDLGFRAME);
  if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

int FrameWidth(const WindowRecord& record) { return FrameWidth(record.style, record.exStyle); }

// Limited to children, since the desktop draws the caption of a top-level window. Layout, hit
// testing and painting share this test and so agree on whether a caption takes up space.
bool DrawsCaption(DWORD style) { return (style & WS_CHILD) && (style & WS_CAPTION) == WS_CAPTION; }
bool DrawsCaption(const WindowRecord& record) { return DrawsCaption(record.style); }

int CaptionHeight() { return GetSystemMetrics(SM_CYCAPTION) - 1; }

QSize WindowSize(const WindowRecord& record) {
  return QSize(std::max(0, static_cast<int>(record.rect.right - record.rect.left)),
               std::max(0, static_cast<int>(record.rect.bottom - record.rect.top)));
}

// Relative to the window's own top-left corner. What is taken off is the frame, the caption, the
// menu bar of a top-level window and the scroll bars at the right and bottom. A window too small
// for them gets an empty area, not an inverted one: 10 wide with a frame of 1 and a bar of 16
// gives right = -7, which is raised to 1.
RECT ClientAreaOf(const WindowRecord& record) {
  QSize size = WindowSize(record);
  int frame = FrameWidth(record);
  int top = frame + (DrawsCaption(record) ? CaptionHeight() : 0);
  if (!(record.style & WS_CHILD)) top += MenuBarHeight(record.handle);
  int right = size.width() - frame - ((record.style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  int bottom = size.height() - frame - ((record.style & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0);
  return RECT{frame, top, std::max(frame, right), std::max(top, bottom)};
}

// Where the window's rectangle starts on its top-level surface: its place in each parent's
// client area, up to the top-level window, whose own rectangle starts at (0, 0).
QPoint WindowOriginInSurface(const WindowRecord& record) {
  QPoint origin;
  // The loop stops at the top-level window before adding its position, which is a place on the
  // screen and not on the surface. A child at (10, 20) in a top-level window whose client area
  // starts at (0, 19) comes out at (10, 39).
  for (const WindowRecord* w = &record; w->style & WS_CHILD;) {
    origin += QPoint(w->rect.left, w->rect.top);
    const WindowRecord* parent = FindWindowRecord(w->parent);
    if (!parent || parent->handle == GetDesktopWindow()) break;
    const RECT client = ClientAreaOf(*parent);
    origin += QPoint(client.left, client.top);
    w = parent;
  }
  return origin;
}

}  // namespace

RECT ClientAreaOf(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record ? ClientAreaOf(*record) : RECT{};
}

// The reverse of the client area calculation: it grows a wanted client rectangle to the window
// rectangle around it. Scroll bars and extended styles are not counted, so a caller that uses them
// has to add their room. A child with a one-pixel border turns {0, 0, 100, 50} into {-1, -1, 101,
// 51}.
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) {
  if (!rect) return FALSE;
  int frame = FrameWidth(style, 0);
  // A top-level window's caption and frame are the desktop's, outside its rectangle.
  int top = frame + (DrawsCaption(style) ? CaptionHeight() : 0) + (menu && !(style & WS_CHILD) ? GetSystemMetrics(SM_CYMENU) : 0);
  *rect = RECT{rect->left - frame, rect->top - top, rect->right + frame, rect->bottom + frame};
  return TRUE;
}

QRect WindowRectInSurface(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record ? QRect(WindowOriginInSurface(*record), WindowSize(*record)) : QRect();
}

QRect ClientRectInSurface(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record || hwnd == GetDesktopWindow()) return QRect();
  return ToQRect(ClientAreaOf(*record)).translated(WindowOriginInSurface(*record));
}

namespace {

// A window of the chain from a window up to its top-level window, with where its rectangle and
// its client area start on the surface.
struct ChainLink {
  const WindowRecord* record;
  QPoint windowOrigin;
  QPoint clientOrigin;
};

// The rectangle on the surface of a visible window inside a window of the chain: the chain is
// visible, so the child is when it has WS_VISIBLE.
QRect ChildRectInSurface(const ChainLink& parent, HWND child, bool& visible) {
  const WindowRecord* record = FindWindowRecord(child);
  // Visibility is reported apart from the rectangle, so that callers leave hidden children out of
  // their clipping altogether.
  visible = record && (record->style & WS_VISIBLE);
  if (!visible) return QRect();
  return QRect(parent.clientOrigin + QPoint(record->rect.left, record->rect.top), WindowSize(*record));
}

}  // namespace

// Starts from the window's whole or client rectangle, takes away its visible children if it clips
// them, then climbs to the top-level window, at each level removing siblings that lie above and
// cutting to the parent's client area. The result is in surface coordinates, and empty when the
// window is hidden or has no surface.
QRegion VisibleRegion(HWND hwnd, bool clientOnly) {
  WindowRecord* record = FindWindowRecord(hwnd);
  HWND top = TopLevelOf(hwnd);
  QImage* surface = SurfaceOf(top);
  if (!record || !surface || !IsWindowVisible(hwnd)) return QRegion();
  // The ancestors up to the top-level window; their places on the surface are found top down.
  std::vector<ChainLink> chain{{record, {}, {}}};
  // Index 0 is the window itself and the last link is the outermost ancestor found.
  while (chain.back().record->style & WS_CHILD) {
    const WindowRecord* parent = FindWindowRecord(chain.back().record->parent);
    if (!parent) break;
    if (parent->handle == GetDesktopWindow()) return QRegion();  // a child of the desktop shows nothing
    chain.push_back({parent, {}, {}});
  }
  // Runs from the outermost link inwards, because a link's place needs the client origin of its
  // parent at i + 1. The test decrements the unsigned counter after comparing it, so index 0 is
  // still visited and the loop then ends.
  for (std::size_t i = chain.size(); i-- > 0;) {
    ChainLink& link = chain[i];
    link.windowOrigin = i + 1 < chain.size()
                            ? chain[i + 1].clientOrigin + QPoint(link.record->rect.left, link.record->rect.top)
                            : WindowOriginInSurface(*link.record);
    const RECT client = ClientAreaOf(*link.record);
    link.clientOrigin = link.windowOrigin + QPoint(client.left, client.top);
  }
  auto clientRect = [](const ChainLink& link) { return ToQRect(ClientAreaOf(*link.record)).translated(link.windowOrigin); };
  QRegion region(clientOnly ? clientRect(chain[0]) : QRect(chain[0].windowOrigin, WindowSize(*record)));
  bool visible = false;
  // Without WS_CLIPCHILDREN a window may paint across its children, so their rectangles stay in
  // the region.
  if (record->style & WS_CLIPCHILDREN) {
    for (HWND child : record->children) {
      const QRect r = ChildRectInSurface(chain[0], child, visible);
      if (visible) region -= r;
    }
  }
  // The step is repeated for the ancestors, not just the window: a sibling lying over a parent
  // also covers what is inside that parent. The last link has no parent in the chain and so is not
  // visited here.
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    const WindowRecord& w = *chain[i].record;
    const ChainLink& parent = chain[i + 1];
    if (w.style & WS_CLIPSIBLINGS) {
      // Siblings earlier in the list lie above.
      for (HWND sibling : parent.record->children) {
        // Siblings from here on lie below the window and take nothing from it.
        if (sibling == w.handle) break;
        const QRect r = ChildRectInSurface(parent, sibling, visible);
        if (visible) region -= r;
      }
    }
    region &= clientRect(parent);
  }
  // Parts of the window can reach past the image that is painted on, so the region is finally cut
  // to it.
  return region & surface->rect();
}

// Gives the caption and its buttons relative to the window's top-left corner; painting and hit
// testing both use it, so a button is hit where it is drawn. Buttons whose style bits are missing
// keep the layout's initial rectangle.
CaptionLayout LayOutCaption(HWND hwnd) {
  CaptionLayout layout;
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record || !DrawsCaption(*record)) return layout;
  QSize size = WindowSize(*record);
  int frame = FrameWidth(*record);
  layout.present = true;
  layout.caption = RECT{frame, frame, size.width() - frame, frame + CaptionHeight()};
  // Square buttons one pixel inside the caption; close stands apart at the right.
  int side = std::max(0, static_cast<int>(layout.caption.bottom - layout.caption.top) - 2);
  int top = layout.caption.top + 1;
  auto square = [&](int left) { return RECT{left, top, left + side, top + side}; };
  int right = layout.caption.right - 1;
  if (record->style & WS_SYSMENU) {
    layout.systemMenu = square(layout.caption.left + 1);
    layout.close = square(right - side);
    // Moves the edge for the next buttons past the close button and a gap of two pixels.
    right -= side + 2;
  }
  if (record->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) {
    if (record->style & WS_MAXIMIZEBOX) layout.maximize = square(right - side);
    // Minimize keeps its place two button widths in even when there is no maximize button. With
    // right at 100 and side 16, maximize takes 84 to 100 and minimize 68 to 84.
    if (record->style & WS_MINIMIZEBOX) layout.minimize = square(right - 2 * side);
  }
  return layout;
}

namespace {

// Right and bottom are excluded, so neighbouring rectangles do not share a point and an empty
// rectangle contains none.
bool Inside(const RECT& r, const POINT& p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Which edge or corner of a sizing frame a point is on; the corners reach a caption's height
// along the edges, so that they are easy to grab.
int SizingEdgeAt(const QSize& size, int frame, const POINT& p) {
  int corner = GetSystemMetrics(SM_CYCAPTION);
  bool left = p.x < frame, right = p.x >= size.width() - frame;
  bool top = p.y < frame, bottom = p.y >= size.height() - frame;
  // Leaves early for points off the frame, so the corner reach below applies along the edges and
  // not to the window's inside. With a frame of 0, a point within the window ends here.
  if (!left && !right && !top && !bottom) return HTNOWHERE;
  bool nearLeft = p.x < corner, nearRight = p.x >= size.width() - corner;
  bool nearTop = p.y < corner, nearBottom = p.y >= size.height() - corner;
  // Both halves of a corner are tested: near the left on the top edge, or near the top on the left
  // edge. In a 200 by 100 window with a frame of 4 and a caption height of 20, (2, 15) is the
  // top-left corner, while (2, 50) is the plain left edge. In a window so small that corners
  // overlap, the first match wins.
  if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
  if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
  if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
  if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
  return left ? HTLEFT : right ? HTRIGHT : top ? HTTOP : HTBOTTOM;
}

}  // namespace

// Takes a point relative to the window's top-left corner. The order matters: the client area is
// settled first, then the frame, and the caption, menu and scroll bar tests see what is left.
int NonClientHitTest(HWND hwnd, POINT p) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record) return HTNOWHERE;
  QSize size = WindowSize(*record);
  if (p.x < 0 || p.y < 0 || p.x >= size.width() || p.y >= size.height()) return HTNOWHERE;
  RECT client = ClientAreaOf(hwnd);
  if (Inside(client, p)) return HTCLIENT;
  int frame = FrameWidth(*record);
  // A minimized or maximized window keeps its thick frame, but the frame then answers as a plain
  // border and cannot be dragged.
  bool sizable = (record->style & WS_THICKFRAME) && !(record->style & (WS_MINIMIZE | WS_MAXIMIZE));
  if (int edge = SizingEdgeAt(size, frame, p); edge != HTNOWHERE) return sizable ? edge : HTBORDER;
  CaptionLayout caption = LayOutCaption(hwnd);
  if (caption.present && Inside(caption.caption, p)) {
    if (Inside(caption.systemMenu, p)) return HTSYSMENU;
    if (Inside(caption.minimize, p)) return HTMINBUTTON;
    if (Inside(caption.maximize, p)) return HTMAXBUTTON;
    if (Inside(caption.close, p)) return HTCLOSE;
    return HTCAPTION;
  }
  if (!(record->style & WS_CHILD) && p.y < client.top && p.y >= client.top - MenuBarHeight(hwnd)) return HTMENU;
  // The square where two scroll bars meet is right of and below the client area, so neither bar
  // claims it and it ends as HTBORDER.
  if ((record->style & WS_VSCROLL) && p.x >= client.right && p.y < client.bottom) return HTVSCROLL;
  if ((record->style & WS_HSCROLL) && p.y >= client.bottom && p.x < client.right) return HTHSCROLL;
  return HTBORDER;
}

// The command a caption button stands for in the window's present state: minimize and maximize
// turn into restore once they have been applied. PaintCaption uses the same answer to choose the
// glyph, so picture and action stay in step. Other hits give 0.
UINT CaptionButtonCommand(HWND hwnd, int hit) {
  switch (hit) {
    case HTMINBUTTON: return IsIconic(hwnd) ? SC_RESTORE : SC_MINIMIZE;
    case HTMAXBUTTON: return IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE;
    case HTCLOSE: return SC_CLOSE;
    default: return 0;
  }
}

// Works out the bar's parts relative to the window's top-left corner, from the client area and the
// stored scroll state. The layout comes back not present when the window is unknown, lacks the
// style for this bar or has no client length to run along.
ScrollBarLayout LayOutScrollBar(HWND hwnd, int bar) {
  ScrollBarLayout layout;
  WindowRecord* record = FindWindowRecord(hwnd);
  WindowState* state = StateOf(hwnd);
  if (!record || !state) return layout;
  bool vertical = bar == SB_VERT;
  if (!(record->style & (vertical ? WS_VSCROLL : WS_HSCROLL))) return layout;
  RECT c = ClientAreaOf(hwnd);
  int thickness = GetSystemMetrics(vertical ? SM_CXVSCROLL : SM_CYHSCROLL);
  // Bars run along the client area; the arrows are squares at the ends.
  QRect r = vertical ? QRect(c.right, c.top, thickness, c.bottom - c.top) : QRect(c.left, c.bottom, c.right - c.left, thickness);
  if (r.isEmpty()) return layout;
  layout.present = true;
  // QRect's right() and bottom() name the last pixel inside, so one is added to get RECT's
  // excluded edge. The + 1 in the far arrow's position has the same cause.
  auto toRect = [](const QRect& q) { return RECT{q.left(), q.top(), q.right() + 1, q.bottom() + 1}; };
  int length = vertical ? r.height() : r.width();
  // On a short bar the arrows share the length: with a thickness of 16, a length of 100 gives
  // arrows of 16 and a track of 68, while a length of 20 gives arrows of 10 and no track.
  int arrow = std::min(thickness, length / 2);
  QRect first = vertical ? QRect(r.left(), r.top(), r.width(), arrow) : QRect(r.left(), r.top(), arrow, r.height());
  QRect last = vertical ? QRect(r.left(), r.bottom() - arrow + 1, r.width(), arrow) : QRect(r.right() - arrow + 1, r.top(), arrow, r.height());
  QRect track = vertical ? QRect(r.left(), first.bottom() + 1, r.width(), length - 2 * arrow)
                         : QRect(first.right() + 1, r.top(), length - 2 * arrow, r.height());
  layout.bar = toRect(r);
  layout.lineUp = toRect(first);
  layout.lineDown = toRect(last);
  layout.track = toRect(track);
  int thumb = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
  int trackLength = vertical ? track.height() : track.width();
  const ScrollBarState& s = state->bars[bar];
  // The thumb has a fixed size and is left out when the track cannot hold it. Requiring max above
  // min also keeps the division below from dividing by zero.
  if (trackLength >= thumb && s.max > s.min) {
    int pos = std::clamp(s.pos, s.min, s.max);
    // The thumb travels the track less its own length, so at the maximum it ends exactly at the
    // track's end. With a track of 68, a thumb of 16 and a range of 0 to 100, position 50 gives 50
    // * 52 / 100 = 26. The product is formed in 64 bits because a wide range would overflow an
    // int.
    int offset = static_cast<int>(static_cast<long long>(pos - s.min) * (trackLength - thumb) / (s.max - s.min));
    QRect t = vertical ? QRect(track.left(), track.top() + offset, track.width(), thumb)
                       : QRect(track.left() + offset, track.top(), thumb, track.height());
    layout.thumb = toRect(t);
    layout.hasThumb = true;
  }
  return layout;
}

namespace {

// System colour brushes belong to the system, so nothing here deletes them.
void FillSys(HDC dc, const RECT& r, int colour) { FillRect(dc, &r, GetSysColorBrush(colour)); }

// A button face with a black frame, as the classic scroll-bar parts look: raised, or pressed
// with the shadow inside at the top and left.
void PaintButton(HDC dc, const RECT& r, bool pressed = false) {
  FillSys(dc, r, COLOR_BTNFACE);
  FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
  RECT top{r.left + 1, r.top + 1, r.right - 1, r.top + 2};
  FillSys(dc, top, pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
  RECT left{r.left + 1, r.top + 1, r.left + 2, r.bottom - 1};
  FillSys(dc, left, pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
  // A pressed button has no dark edges at the bottom and right; the face reaches the black frame
  // there.
  if (pressed) return;
  RECT dark{r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1};
  FillSys(dc, dark, COLOR_BTNSHADOW);
  RECT darkSide{r.right - 2, r.top + 1, r.right - 1, r.bottom - 1};
  FillSys(dc, darkSide, COLOR_BTNSHADOW);
}

// Direction 0 points up, 1 down, 2 left and any other value right. The triangle's half-width is a
// quarter of the button, at least 2, so that it stays visible on tiny arrows: a button 16 wide
// gives a = 4, and an up arrow has its tip 2 above the centre and its base 8 wide, 2 below it.
void PaintArrow(HDC dc, const RECT& r, int direction) {
  PaintButton(dc, r);
  int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2, a = std::max(2, static_cast<int>(r.right - r.left) / 4);
  POINT points[3];
  switch (direction) {
    case 0: points[0] = {cx, cy - a / 2}; points[1] = {cx - a, cy + a / 2}; points[2] = {cx + a, cy + a / 2}; break;
    case 1: points[0] = {cx, cy + a / 2}; points[1] = {cx - a, cy - a / 2}; points[2] = {cx + a, cy - a / 2}; break;
    case 2: points[0] = {cx - a / 2, cy}; points[1] = {cx + a / 2, cy - a}; points[2] = {cx + a / 2, cy + a}; break;
    default: points[0] = {cx + a / 2, cy}; points[1] = {cx - a / 2, cy - a}; points[2] = {cx - a / 2, cy + a}; break;
  }
  HBRUSH oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_BTNTEXT));
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
  HPEN oldPen = SelectObject(dc, pen);
  Polygon(dc, points, 3);
  // The old pen and brush go back first, since the pen must not be selected when it is deleted.
  // The brush is a system one and is kept.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
}

// A small window outline for the maximize and restore glyphs; the thick top stands for its title
// bar.
void PaintBox(HDC dc, const RECT& r, int thickTop) {
  FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNTEXT));
  RECT top{r.left, r.top, r.right, r.top + thickTop};
  FillSys(dc, top, COLOR_BTNTEXT);
}

// The glyphs of the caption buttons, drawn within the button's face.
void PaintCaptionButton(HDC dc, const RECT& r, UINT command, bool pressed) {
  // A button the caption lacks has an empty rectangle and is skipped, so the caller can pass each
  // one without checking.
  if (r.right <= r.left) return;
  PaintButton(dc, r, pressed);
  int shift = pressed ? 1 : 0;
  int w = r.right - r.left, h = r.bottom - r.top;
  // The glyph keeps a quarter of the button free on each side and moves one pixel down and right
  // with the press. A button from 0 to 16 gives 4 to 12, or 5 to 13 when pressed.
  int l = r.left + w / 4 + shift, t = r.top + h / 4 + shift, rr = r.right - w / 4 + shift, b = r.bottom - h / 4 + shift;
  switch (command) {
    case SC_MINIMIZE: {
      RECT bar{l, b - 2, rr, b};
      FillSys(dc, bar, COLOR_BTNTEXT);
      break;
    }
    case SC_MAXIMIZE: PaintBox(dc, RECT{l, t, rr, b}, 2); break;
    case SC_RESTORE: {
      // Two overlapping windows, the back one up and to the right. The front one is filled with
      // the face colour before it is outlined, which hides the back one's lines. From 4 to 12, d
      // is 2: the back spans 6 to 12 and the front 4 to 10.
      int d = std::max(2, (rr - l) / 3);
      PaintBox(dc, RECT{l + d, t, rr, b - d}, 2);
      RECT front{l, t + d, rr - d, b};
      FillSys(dc, front, COLOR_BTNFACE);
      PaintBox(dc, front, 2);
      break;
    }
    case SC_CLOSE: {
      HPEN pen = CreatePen(PS_SOLID, 2, GetSysColor(COLOR_BTNTEXT));
      HPEN old = SelectObject(dc, pen);
      MoveToEx(dc, l, t, nullptr);
      LineTo(dc, rr, b);
      MoveToEx(dc, rr, t, nullptr);
      LineTo(dc, l, b);
      SelectObject(dc, old);
      DeleteObject(pen);
      break;
    }
    default: {
      // The system menu: a bar, as the menu's own button shows it.
      RECT bar{l, (r.top + r.bottom) / 2 - 1 + shift, rr, (r.top + r.bottom) / 2 + 2 + shift};
      FillSys(dc, bar, COLOR_BTNHIGHLIGHT);
      FrameRect(dc, &bar, GetSysColorBrush(COLOR_BTNTEXT));
      break;
    }
  }
}

void PaintCaption(HDC dc, HWND hwnd, const WindowRecord& record) {
  CaptionLayout layout = LayOutCaption(hwnd);
  HWND focus = GetFocus();
  // The caption shows as active while the focus is on the window or anywhere inside it.
  bool active = focus && (focus == hwnd || IsChild(hwnd, focus));
  FillSys(dc, layout.caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  int pressed = PressedCaptionButton(hwnd);
  // Command 0 matches no case in PaintCaptionButton and so selects the system menu's bar.
  PaintCaptionButton(dc, layout.systemMenu, 0, false);
  PaintCaptionButton(dc, layout.minimize, CaptionButtonCommand(hwnd, HTMINBUTTON), pressed == HTMINBUTTON);
  PaintCaptionButton(dc, layout.maximize, CaptionButtonCommand(hwnd, HTMAXBUTTON), pressed == HTMAXBUTTON);
  PaintCaptionButton(dc, layout.close, SC_CLOSE, pressed == HTCLOSE);
  // The title keeps clear of the buttons.
  RECT text = layout.caption;
  // Absent buttons are passed over here and below, as their empty rectangles would otherwise move
  // the title's edges.
  if (layout.systemMenu.right > layout.systemMenu.left) text.left = layout.systemMenu.right + 2;
  for (const RECT* button : {&layout.minimize, &layout.maximize, &layout.close})
    if (button->right > button->left) text.right = std::min(text.right, button->left - 2);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  SetBkMode(dc, TRANSPARENT);
  DrawText(dc, record.text.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void PaintScrollBar(HDC dc, HWND hwnd, int bar) {
  ScrollBarLayout layout = LayOutScrollBar(hwnd, bar);
  if (!layout.present) return;
  bool vertical = bar == SB_VERT;
  // The track goes first because the thumb lies within it and would be painted over.
  FillSys(dc, layout.track, COLOR_SCROLLBAR);
  FrameRect(dc, &layout.track, GetSysColorBrush(COLOR_WINDOWFRAME));
  PaintArrow(dc, layout.lineUp, vertical ? 0 : 2);
  PaintArrow(dc, layout.lineDown, vertical ? 1 : 3);
  if (layout.hasThumb) PaintButton(dc, layout.thumb);
}

}  // namespace

void PaintNonClient(HWND hwnd) {
  // Cleared before the checks, so a request to paint the frame is used up even when the window
  // turns out to be hidden or without a surface.
  if (WindowState* state = StateOf(hwnd)) state->framePending = false;
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record || !IsWindowVisible(hwnd) || !SurfaceOf(TopLevelOf(hwnd))) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  RECT client = ClientAreaOf(hwnd);
  QSize size(record->rect.right - record->rect.left, record->rect.bottom - record->rect.top);
  RECT whole{0, 0, size.width(), size.height()};
  int frame = FrameWidth(*record);
  // The frame of a top-level window starts below its menu bar, whose strip is not painted here.
  if (!(record->style & WS_CHILD)) whole.top += MenuBarHeight(hwnd);
  if (frame > 0) {
    HBRUSH frameBrush = GetSysColorBrush(COLOR_WINDOWFRAME);
    FrameRect(dc, &whole, frameBrush);
    if (frame > 1) {
      RECT inner{whole.left + 1, whole.top + 1, whole.right - 1, whole.bottom - 1};
      HBRUSH face = GetSysColorBrush((record->style & WS_THICKFRAME) ? COLOR_ACTIVEBORDER : COLOR_BTNFACE);
      // The outermost ring is already drawn in the window frame colour, so a frame of 4 gets three
      // more rings, each one pixel further in.
      for (int i = 1; i < frame; ++i) {
        FrameRect(dc, &inner, face);
        InflateRect(&inner, -1, -1);
      }
    }
  }
  if (DrawsCaption(*record)) PaintCaption(dc, hwnd, *record);
  PaintScrollBar(dc, hwnd, SB_VERT);
  PaintScrollBar(dc, hwnd, SB_HORZ);
  // The bars run just along the client area, so the square between their ends belongs to neither
  // and would keep old pixels if it were not filled.
  if ((record->style & WS_VSCROLL) && (record->style & WS_HSCROLL)) {
    RECT corner{client.right, client.bottom, client.right + GetSystemMetrics(SM_CXVSCROLL),
                client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    FillSys(dc, corner, COLOR_BTNFACE);
  }
  ReleaseDC(hwnd, dc);
}
