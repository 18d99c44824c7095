// The framework's points, sizes and rectangles: the Windows structures with the operations that
// windows and device contexts use. A rectangle holds its left and top edges and excludes its
// right and bottom edges.
#pragma once

#include <algorithm>

#include "platform/win/windows.h"

// Adds operations but no data to POINT, so its address can go straight to Windows calls that fill
// a POINT.
struct TPoint : POINT {
  // A plain local declaration leaves the coordinates unset, while TPoint() with parentheses zeroes
  // them. TSize and TRect behave alike.
  TPoint() = default;
  TPoint(int px, int py) { x = px; y = py; }
  TPoint(const POINT& p) : POINT(p) {}
  TPoint OffsetBy(int dx, int dy) const { return TPoint(x + dx, y + dy); }
  TPoint operator+(const TPoint& other) const { return TPoint(x + other.x, y + other.y); }
  TPoint operator-(const TPoint& other) const { return TPoint(x - other.x, y - other.y); }
  TPoint& operator+=(const TPoint& other) { x += other.x; y += other.y; return *this; }
  TPoint& operator-=(const TPoint& other) { x -= other.x; y -= other.y; return *this; }
  bool operator==(const TPoint& other) const { return x == other.x && y == other.y; }
  bool operator!=(const TPoint& other) const { return !(*this == other); }
};

struct TSize : SIZE {
  TSize() = default;
  TSize(int w, int h) { cx = w; cy = h; }
  TSize(const SIZE& s) : SIZE(s) {}
  bool operator==(const TSize& other) const { return cx == other.cx && cy == other.cy; }
  bool operator!=(const TSize& other) const { return !(*this == other); }
};

struct TRect : RECT {
  TRect() = default;
  TRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  TRect(const RECT& r) : RECT(r) {}
  TRect(const TPoint& topLeft, const TPoint& bottomRight)
      : TRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y) {}
  // The extent is added to the origin: (10, 20) with 30 by 40 gives right 40 and bottom 60.
  TRect(const TPoint& origin, const TSize& extent)
      : TRect(origin.x, origin.y, origin.x + extent.cx, origin.y + extent.cy) {}

  // Because the right edge is excluded, this needs no extra 1; it is negative when the edges are
  // reversed.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  TSize Size() const { return TSize(Width(), Height()); }
  TPoint TopLeft() const { return TPoint(left, top); }
  TPoint BottomRight() const { return TPoint(right, bottom); }
  // Reversed edges count as empty too.
  bool IsEmpty() const { return left >= right || top >= bottom; }
  // Stricter than IsEmpty: (5, 5, 5, 5) is empty but not null.
  bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // A rectangle from 0 to 10 contains 9 but not 10, so a point on a shared edge belongs to one
  // neighbour.
  bool Contains(const TPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  bool Touches(const TRect& other) const {
    // The comparisons are strict, so rectangles that merely share an edge, 0 to 10 and 10 to 20,
    // do not touch.
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  // Returns a moved copy; Offset changes the rectangle itself. InflatedBy and Inflate differ in
  // the same way.
  TRect OffsetBy(int dx, int dy) const { return TRect(left + dx, top + dy, right + dx, bottom + dy); }
  TRect& Offset(int dx, int dy) { *this = OffsetBy(dx, dy); return *this; }
  // Each side moves, so the width grows by twice dx; negative amounts shrink the rectangle.
  TRect InflatedBy(int dx, int dy) const { return TRect(left - dx, top - dy, right + dx, bottom + dy); }
  TRect& Inflate(int dx, int dy) { *this = InflatedBy(dx, dy); return *this; }
  TRect MovedTo(int x, int y) const { return TRect(x, y, x + Width(), y + Height()); }
  // The common part; an empty rectangle when they do not overlap.
  TRect operator&(const TRect& other) const {
    TRect r(std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom));
    // Without an overlap the edges would come out equal or reversed; TRect() turns them into
    // zeros, so IsNull holds as well.
    return r.IsEmpty() ? TRect() : r;
  }
  // The smallest rectangle holding both; an empty one does not count.
  TRect operator|(const TRect& other) const {
    // Without this test a zero rectangle would pull the result to the origin: joined with (50, 50,
    // 60, 60) it would give (0, 0, 60, 60).
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return TRect(std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                 std::max(bottom, other.bottom));
  }
  TRect& operator&=(const TRect& other) { return *this = *this & other; }
  TRect& operator|=(const TRect& other) { return *this = *this | other; }
  // Compares edges, so two empty rectangles at different places are unequal.
  bool operator==(const TRect& other) const {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
  }
  bool operator!=(const TRect& other) const { return !(*this == other); }
};
