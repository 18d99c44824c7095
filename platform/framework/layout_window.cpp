/*
 * Turns edge constraints into child rectangles and moves the children there. Layout walks the
 * entries in order; Solve works out each axis from two constraints, and EdgeOf reads the edge that
 * a constraint refers to. Finished entries are collected on the way, so a later child lines up
 * with the new place of an earlier one. A size change starts the same pass.
 */
#include "platform/framework/layout_window.h"

#include <algorithm>
#include <optional>

namespace {

// The horizontal flag matters only for lmCenter, which exists on both axes.
int EdgeValue(const TRect& r, TEdge edge, bool horizontal) {
  switch (edge) {
    case lmLeft: return r.left;
    case lmTop: return r.top;
    case lmRight: return r.right;
    case lmBottom: return r.bottom;
    case lmWidth: return r.Width();
    case lmHeight: return r.Height();
    case lmCenter: return horizontal ? (r.left + r.right) / 2 : (r.top + r.bottom) / 2;
  }
  return 0;
}

// The child's rectangle now, in its parent's client coordinates.
TRect CurrentRect(TWindow& w) {
  if (!w.HWindow) return TRect(0, 0, 0, 0);
  TRect r = w.GetWindowRect();
  TPoint topLeft(r.left, r.top);
  // GetWindowRect answers in screen coordinates, while children are placed in the parent's client
  // coordinates.
  if (w.GetParent()) w.GetParent()->ScreenToClient(topLeft);
  return TRect(topLeft.x, topLeft.y, topLeft.x + r.Width(), topLeft.y + r.Height());
}

}  // namespace

// Unless changed, a child keeps its position and size. Each constraint needs its own edge here,
// since the default lmLeft would suit only X.
TLayoutMetrics::TLayoutMetrics() {
  X.AsIs(lmLeft);
  Y.AsIs(lmTop);
  Width.AsIs(lmWidth);
  Height.AsIs(lmHeight);
}

DEFINE_RESPONSE_TABLE(TLayoutWindow, TWindow, Response::Message<&TLayoutWindow::EvSize>(WM_SIZE))

TLayoutWindow::TLayoutWindow(TWindow* parent, const char* title, TModule* module) : TWindow(parent, title, module) {}

// New metrics for a known child replace the old ones but keep its turn in the order. The entry
// holds a bare pointer that Layout follows, so remove the metrics before the child is destroyed.
void TLayoutWindow::SetChildLayoutMetrics(TWindow& child, const TLayoutMetrics& metrics) {
  for (Constrained& entry : Entries)
    if (entry.Child == &child) {
      entry.Metrics = metrics;
      return;
    }
  Entries.push_back(Constrained{&child, metrics, TRect(0, 0, 0, 0)});
}

bool TLayoutWindow::GetChildLayoutMetrics(TWindow& child, TLayoutMetrics& metrics) const {
  for (const Constrained& entry : Entries)
    if (entry.Child == &child) {
      metrics = entry.Metrics;
      return true;
    }
  return false;
}

bool TLayoutWindow::RemoveChildLayoutMetrics(TWindow& child) {
  auto it = std::find_if(Entries.begin(), Entries.end(), [&](const Constrained& e) { return e.Child == &child; });
  if (it == Entries.end()) return false;
  Entries.erase(it);
  return true;
}

TRect TLayoutWindow::GetLayoutRect(TWindow& child) const {
  for (const Constrained& entry : Entries)
    if (entry.Child == &child) return entry.Placed;
  return TRect(0, 0, 0, 0);
}

int TLayoutWindow::EdgeOf(const TEdgeConstraint& c, bool horizontal, const std::vector<Constrained>& done) const {
  if (c.Relationship == lmAbsolute) return c.Value;
  TRect other(0, 0, 0, 0);
  if (c.RelWin == lmParent) {
    if (HWindow) other = GetClientRect();
  } else {
    auto it = std::find_if(done.begin(), done.end(), [&](const Constrained& e) { return e.Child == c.RelWin; });
    // A sibling not placed in this pass is read where it stands now.
    other = it != done.end() ? it->Placed : CurrentRect(*c.RelWin);
  }
  int value = EdgeValue(other, c.OtherEdge, horizontal);
  switch (c.Relationship) {
    // Whole-number arithmetic drops the fraction: 33 percent of 200 is 66, of 50 is 16.
    case lmPercentOf: return value * c.Value / 100;
    // Also serves lmLeftOf: a sibling's left edge at 100 with margin 5 gives 95.
    case lmAbove: return value - c.Value;
    case lmBelow:
    case lmSameAs: return value + c.Value;
    default: return value;
  }
}

TRect TLayoutWindow::Solve(const Constrained& entry, const std::vector<Constrained>& done) const {
  TRect now = CurrentRect(*entry.Child);
  auto axis = [&](const TEdgeConstraint& first, const TEdgeConstraint& second, bool horizontal, int& low, int& high) {
    std::optional<int> lo, hi, centre, size;
    for (const TEdgeConstraint* c : {&first, &second}) {
      int v = c->Relationship == lmAsIs ? EdgeValue(now, c->MyEdge, horizontal) : EdgeOf(*c, horizontal, done);
      switch (c->MyEdge) {
        case lmLeft:
        case lmTop: lo = v; break;
        case lmRight:
        case lmBottom: hi = v; break;
        case lmCenter: centre = v; break;
        default: size = v; break;
      }
    }
    int s = size.value_or(horizontal ? now.Width() : now.Height());
    // Two fixed edges decide the size by themselves, so the size in s is ignored.
    if (lo && hi) {
      low = *lo, high = *hi;
    } else if (lo) {
      low = *lo, high = *lo + s;
    } else if (hi) {
      low = *hi - s, high = *hi;
    } else {
      // Centre 100 with size 51 gives 75 to 126, as the half is rounded down.
      low = centre.value_or(0) - s / 2, high = low + s;
    }
    // Edges that cross, as in a parent grown too small, collapse to size zero.
    if (high < low) high = low;
  };
  TRect r;
  axis(entry.Metrics.X, entry.Metrics.Width, true, r.left, r.right);
  axis(entry.Metrics.Y, entry.Metrics.Height, false, r.top, r.bottom);
  return r;
}

void TLayoutWindow::Layout() {
  std::vector<Constrained> done;
  for (Constrained& entry : Entries) {
    entry.Placed = Solve(entry, done);
    // The copy must follow the assignment to Placed, because EdgeOf reads that rectangle from it.
    done.push_back(entry);
    if (entry.Child->HWindow) entry.Child->MoveWindow(entry.Placed, true);
  }
}

void TLayoutWindow::EvSize(WPARAM wParam, LPARAM) {
  // A minimized window has no useful client area, and placing children in it would squash them.
  if (wParam != SIZE_MINIMIZED) Layout();
  DefaultProcessing();
}
