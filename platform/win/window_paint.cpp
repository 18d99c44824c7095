// Update regions and WM_PAINT: windows are painted when nothing else waits, parents before their
// children; ScrollWindow moves pixels and invalidates what it uncovers.
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <vector>

#include "platform/win/gdi_internal.h"
#include "platform/win/message_queue_internal.h"
#include "platform/win/window_host.h"
#include "platform/win/win_paint.h"

namespace {

// The event id is reserved at run time, so it cannot collide with other registered event types in
// the process.
const QEvent::Type kPaintEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

void RunPaintPass();

// One low-priority event stands for "some window has an update region": it comes after every
// posted message and input event, as WM_PAINT does.
class PaintScheduler : public QObject {
 public:
  // A paint event is in the queue; further requests add no second one.
  bool pending = false;
  // The event arrived while dispatch was held and was used up; ResumeDeferredPaint posts a new one
  // in its place.
  bool deferred = false;
  bool event(QEvent* e) override {
    if (e->type() != kPaintEvent) return QObject::event(e);
    // Cleared before the pass, so that a window invalidated while others paint posts a fresh event
    // instead of relying on the one being handled.
    pending = false;
    if (IsQueuedDispatchHeld()) {
      deferred = true;
      return true;
    }
    RunPaintPass();
    return true;
  }
};

// Created at first use and deleted at platform shutdown. The pointer is reset there, so it never
// refers to the deleted object.
PaintScheduler* Scheduler() {
  static PaintScheduler* scheduler = nullptr;
  if (!scheduler) {
    scheduler = new PaintScheduler;
    AtPlatformShutdown([] {
      delete scheduler;
      scheduler = nullptr;
    });
  }
  return scheduler;
}

// Any number of invalidations before the event arrives share one pass; the update regions
// themselves hold what has to be painted.
void SchedulePaint() {
  PaintScheduler* scheduler = Scheduler();
  if (scheduler->pending) return;
  scheduler->pending = true;
  QCoreApplication::postEvent(scheduler, new QEvent(kPaintEvent), Qt::LowEventPriority);
}

}  // namespace

// Posts a new event rather than painting here, so the repaint again waits behind the messages that
// piled up during the hold.
void ResumeDeferredPaint() {
  PaintScheduler* scheduler = Scheduler();
  if (!scheduler->deferred) return;
  scheduler->deferred = false;
  SchedulePaint();
}

namespace {

QRegion ClientBounds(HWND hwnd) {
  RECT c;
  GetClientRect(hwnd, &c);
  return QRegion(0, 0, c.right, c.bottom);
}

// Windows to paint: parents before children, lower siblings before higher ones.
void CollectDirty(HWND hwnd, std::vector<HWND>& out) {
  // A hidden window ends the walk for its whole subtree, whatever its children's own style says.
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record || !(record->style & WS_VISIBLE)) return;
  WindowState* state = StateOf(hwnd);
  if (state && (state->framePending || !state->update->isEmpty())) out.push_back(hwnd);
  // The child list is topmost first, so it is walked backwards: with children {A, B}, the order is
  // parent, B, A, and A paints over B where they overlap.
  for (auto it = record->children.rbegin(); it != record->children.rend(); ++it) CollectDirty(*it, out);
}

// A parent that does not clip its children paints over them, so they paint again after it.
void InvalidateCoveredChildren(HWND hwnd, const QRegion& inside, bool erase) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record || (record->style & WS_CLIPCHILDREN)) return;
  // Windows are compared in surface coordinates. With the parent's client at (10,10) and a child's
  // at (30,30), an area of 40x40 at the parent's origin reaches (50,50) on the surface, so the
  // child gets 20x20 at its own origin.
  QPoint origin = ClientRectInSurface(hwnd).topLeft();
  for (HWND child : record->children) {
    if (!IsWindowVisible(child)) continue;
    QRect childClient = ClientRectInSurface(child);
    QRegion overlap = inside.translated(origin) & childClient;
    // InvalidateClient calls back into this function for the child, which carries the invalidation
    // down to grandchildren.
    if (!overlap.isEmpty()) InvalidateClient(child, overlap.translated(-childClient.topLeft()), erase);
    // The frame is tested against the whole window rectangle, because the area may touch only the
    // border and miss the client area.
    if (!(inside.translated(origin) & WindowRectInSurface(child)).isEmpty()) InvalidateFrame(child);
  }
}

void SendPaint(HWND hwnd) {
  WindowState* state = StateOf(hwnd);
  // Copied before the message goes out: the handler normally validates the region, and the
  // children under it still have to be found afterwards. The state is looked up again later
  // because the handler may destroy the window.
  const QRegion painted = state ? *state->update : QRegion();
  MSG msg;
  msg.hwnd = hwnd;
  msg.message = WM_PAINT;
  msg.time = GetTickCount();
  RunGuarded([&] { RouteMessage(msg); });
  // A procedure that ignores WM_PAINT without validating would be asked for ever.
  if ((state = StateOf(hwnd))) {
    *state->update = QRegion();
    state->erasePending = false;
  }
  // A child that painted itself at once (UpdateWindow) after this window was invalidated has
  // just been painted over; the children still waiting in this pass only add to their regions.
  if (state) InvalidateCoveredChildren(hwnd, painted, true);
}

void RunPaintPass() {
  // The list is completed before anything is painted, since handlers may create, destroy or
  // reorder windows. UpdateWindow looks each handle up again and does nothing for one that has
  // gone or has nothing left to paint.
  std::vector<HWND> dirty;
  WindowRecord* desktop = FindWindowRecord(GetDesktopWindow());
  if (!desktop) return;
  std::vector<HWND> tops = desktop->children;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (SurfaceOf(*it)) CollectDirty(*it, dirty);
  for (HWND hwnd : dirty) UpdateWindow(hwnd);
}

// Without a rectangle the whole client area is meant; an empty or inverted rectangle gives an
// empty region, not an error.
QRegion RegionOf(HWND hwnd, const RECT* rect) {
  if (!rect) return ClientBounds(hwnd);
  if (rect->right <= rect->left || rect->bottom <= rect->top) return QRegion();
  return QRegion(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
}

// Only the region shrinks; a pending erase or frame repaint stays as it was.
void Validate(HWND hwnd, const QRegion& region) {
  if (WindowState* state = StateOf(hwnd)) *state->update -= region;
}

}  // namespace

void InvalidateClient(HWND hwnd, const QRegion& region, bool erase) {
  WindowRecord* record = FindWindowRecord(hwnd);
  WindowState* state = StateOf(hwnd);
  if (!record || !state) return;
  QRegion inside = region & ClientBounds(hwnd);
  // Ends the recursion through the children as well: an area outside the client rectangle reaches
  // none of them.
  if (inside.isEmpty()) return;
  *state->update |= inside;
  // One request to erase is enough for the whole accumulated region; a later call without erase
  // does not withdraw it.
  state->erasePending |= erase;
  InvalidateCoveredChildren(hwnd, inside, erase);
  // A hidden window keeps its region but posts no event.
  if (IsWindowVisible(hwnd)) SchedulePaint();
}

// Unlike InvalidateCoveredChildren, this goes down even through windows with WS_CLIPCHILDREN: the
// uncovered pixels are stale for every visible window there, whoever would normally paint over
// whom. The region is in the client coordinates of the window passed in and is converted at each
// level.
void InvalidateUncovered(HWND parent, const QRegion& region) {
  WindowRecord* record = FindWindowRecord(parent);
  if (!record || !IsWindowVisible(parent)) return;
  InvalidateClient(parent, region, true);
  QPoint origin = ClientRectInSurface(parent).topLeft();
  QRegion inSurface = region.translated(origin);
  for (HWND child : record->children) {
    if (!IsWindowVisible(child) || (inSurface & WindowRectInSurface(child)).isEmpty()) continue;
    InvalidateFrame(child);
    QRect childClient = ClientRectInSurface(child);
    QRegion overlap = inSurface & childClient;
    if (!overlap.isEmpty()) InvalidateUncovered(child, overlap.translated(-childClient.topLeft()));
  }
}

// A hidden child is skipped together with everything below it.
void InvalidateWithDescendants(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record || !IsWindowVisible(hwnd)) return;
  InvalidateFrame(hwnd);
  InvalidateClient(hwnd, ClientBounds(hwnd), true);
  for (HWND child : record->children) InvalidateWithDescendants(child);
}

void InvalidateFrame(HWND hwnd) {
  WindowState* state = StateOf(hwnd);
  if (!state || !IsWindowVisible(hwnd)) return;
  state->framePending = true;
  SchedulePaint();
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) return FALSE;
  InvalidateClient(hwnd, RegionOf(hwnd, rect), erase);
  return IsWindow(hwnd);
}

BOOL InvalidateRgn(HWND hwnd, HRGN regionHandle, BOOL erase) {
  // A null region handle means the whole client area, while an unknown one fails without
  // invalidating anything.
  if (!regionHandle) return InvalidateRect(hwnd, nullptr, erase);
  RegionObject* region = FindRegion(regionHandle);
  if (!region) return FALSE;
  InvalidateClient(hwnd, *region->region, erase);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  if (!IsWindow(hwnd)) return FALSE;
  Validate(hwnd, RegionOf(hwnd, rect));
  return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN regionHandle) {
  if (!regionHandle) return ValidateRect(hwnd, nullptr);
  RegionObject* region = FindRegion(regionHandle);
  if (!region) return FALSE;
  Validate(hwnd, *region->region);
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
  WindowState* state = StateOf(hwnd);
  if (!state) return FALSE;
  QRect box = state->update->boundingRect();
  // QRect's own right edge is inclusive, so the exclusive RECT edge comes from the width: left 10
  // and width 20 give right 30.
  if (rect) *rect = state->update->isEmpty() ? RECT{} : RECT{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
  if (erase && state->erasePending && !state->update->isEmpty()) {
    // Cleared before the message, so that a handler asking for the update rectangle again does not
    // cause a second erase.
    state->erasePending = false;
    HDC dc = GetDC(hwnd);
    SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(hwnd, dc);
  }
  return !state->update->isEmpty();
}

int GetUpdateRgn(HWND hwnd, HRGN regionHandle, BOOL erase) {
  WindowState* state = StateOf(hwnd);
  RegionObject* region = FindRegion(regionHandle);
  if (!state || !region) return ERROR;
  *region->region = *state->update;
  // The region is already copied, so whatever the erase handler does to the window's update region
  // leaves the caller's copy unchanged.
  GetUpdateRect(hwnd, nullptr, erase);
  if (region->region->isEmpty()) return NULLREGION;
  return region->region->rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Paints at once, without going through the queue. The frame comes first, and the state is fetched
// again after it because painting the frame may run handlers that destroy the window.
BOOL UpdateWindow(HWND hwnd) {
  WindowState* state = StateOf(hwnd);
  if (!state) return FALSE;
  if (!IsWindowVisible(hwnd)) return TRUE;
  if (state->framePending) PaintNonClient(hwnd);
  if ((state = StateOf(hwnd)) && !state->update->isEmpty()) SendPaint(hwnd);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN regionHandle, UINT flags) {
  if (!IsWindow(hwnd)) return FALSE;
  QRegion region = RegionOf(hwnd, rect);
  if (regionHandle) {
    RegionObject* r = FindRegion(regionHandle);
    // A valid region handle takes precedence over the rectangle; an unknown one leaves the
    // rectangle in force.
    if (r) region = *r->region;
  }
  if (flags & RDW_INVALIDATE) InvalidateClient(hwnd, region, (flags & RDW_ERASE) != 0);
  if (flags & RDW_VALIDATE) Validate(hwnd, region);
  if (flags & RDW_UPDATENOW) {
    UpdateWindow(hwnd);
    if (flags & RDW_ALLCHILDREN) {
      std::vector<HWND> dirty;
      // Collected after the window itself has painted, because that painting can add to its
      // children's regions.
      CollectDirty(hwnd, dirty);
      for (HWND w : dirty) UpdateWindow(w);
    }
  }
  return TRUE;
}

// The scroll rectangle selects what moves and the clip rectangle bounds where it may land; either
// one left null means the whole client area. Update areas inside the scrolled part shift too: one
// at y 50 moves to y 30 for dy -20.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  WindowRecord* record = FindWindowRecord(hwnd);
  WindowState* state = StateOf(hwnd);
  if (!record || !state) return FALSE;
  QRegion client = ClientBounds(hwnd);
  QRect area = (scroll ? RegionOf(hwnd, scroll) & client : client).boundingRect();
  QRect limit = clip ? (RegionOf(hwnd, clip) & client).boundingRect() : client.boundingRect();
  if (area.isEmpty() || (dx == 0 && dy == 0)) return TRUE;
  // The caret is taken off before pixels are copied, otherwise its image would travel with them;
  // it returns once everything has moved.
  HideCaretFor(hwnd);
  // What waited to be painted moves with the pixels.
  QRegion waiting = *state->update & area;
  *state->update = (*state->update - waiting) | (waiting.translated(dx, dy) & limit);
  QImage* surface = SurfaceOf(TopLevelOf(hwnd));
  QPoint origin = ClientRectInSurface(hwnd).topLeft();
  QRegion movable;
  if (surface && IsWindowVisible(hwnd)) {
    // Only pixels that the window shows move; what came from a covered part is painted again.
    QRegion visible = VisibleRegion(hwnd, true).translated(-origin);
    // A pixel qualifies only if its destination lies within the limit and is visible, and the
    // place it came from was visible too.
    movable = (QRegion(area.translated(dx, dy)) & limit) & visible & (visible & area).translated(dx, dy);
    QRect source = movable.boundingRect().translated(origin - QPoint(dx, dy));
    // Source and destination usually overlap, so the source is copied out first; drawing straight
    // from the surface could read pixels already overwritten.
    QImage before = surface->copy(source);
    QPainter painter(surface);
    // Replaces destination pixels, alpha included, instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : movable)
      painter.drawImage(r.translated(origin), before, r.translated(origin - QPoint(dx, dy) - source.topLeft()));
    painter.end();
    SurfaceChanged(TopLevelOf(hwnd), movable.boundingRect().translated(origin));
  }
  // With a 100x80 client and dy -20, the moved pixels fill the top 60 rows and the 20 rows from y
  // 60 are invalidated. If nothing could be moved, the whole scrolled area within the limit is
  // painted again.
  InvalidateClient(hwnd, (QRegion(area) & limit) - movable, true);
  if (!scroll) {
    // Scrolling the whole client area carries the child windows along.
    std::vector<HWND> children = record->children;
    for (HWND child : children) {
      if (WindowRecord* c = FindWindowRecord(child)) {
        c->rect.left += dx;
        c->rect.right += dx;
        c->rect.top += dy;
        c->rect.bottom += dy;
        NoteGeometryChanged(child);
      }
    }
  }
  ShowCaretFor(hwnd);
  return TRUE;
}
