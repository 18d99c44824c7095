// Rectangle helpers and MulDiv.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/win/win_gdi.h"

int MulDiv(int number, int numerator, int denominator) {
  // The -1 given here and for overflow can also be a true quotient, so the result alone does not
  // tell an error from a real -1.
  if (denominator == 0) return -1;
  // Widening comes before the multiplication: the product of two 32-bit values always fits in 64
  // bits, while an int product could overflow.
  std::int64_t product = static_cast<std::int64_t>(number) * numerator;
  // Division truncates toward zero, so the correction only ever moves the result outward. For -7 *
  // 1 / 2 the result is -3 and the remainder -1; twice 1 reaches 2 and the signs differ, which
  // gives -4.
  std::int64_t result = product / denominator, remainder = product % denominator;
  // Halves round away from zero, as on Windows.
  if (2 * std::abs(remainder) >= std::abs(static_cast<std::int64_t>(denominator)))
    result += (product < 0) != (denominator < 0) ? -1 : 1;
  // Checked after rounding, since rounding can itself carry the result past the int range.
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return static_cast<int>(result);
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(RECT* rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(RECT* dest, const RECT* source) {
  if (!dest || !source) return FALSE;
  *dest = *source;
  return TRUE;
}

BOOL IsRectEmpty(const RECT* rect) { return !rect || rect->left >= rect->right || rect->top >= rect->bottom; }

BOOL PtInRect(const RECT* rect, POINT point) {
  // The right and bottom edges lie outside: with left 0 and right 10, x = 9 is inside and x = 10
  // is not, so rectangles that touch share no point.
  return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL OffsetRect(RECT* rect, int dx, int dy) {
  if (!rect) return FALSE;
  *rect = RECT{rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
  return TRUE;
}

// Negative amounts shrink, and may cross the edges: 0 to 10 with dx = -6 becomes 6 to 4, which
// IsRectEmpty counts as empty.
BOOL InflateRect(RECT* rect, int dx, int dy) {
  if (!rect) return FALSE;
  *rect = RECT{rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy};
  return TRUE;
}

BOOL IntersectRect(RECT* dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  // Built in a local, so dest may be the same rectangle as a or b. Ranges 0 to 10 and 10 to 20
  // give left 10 and right 10, which is empty.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    *dest = RECT{};
    return FALSE;
  }
  *dest = r;
  return TRUE;
}

BOOL UnionRect(RECT* dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  // An empty rectangle adds nothing; its coordinates would otherwise stretch the union toward a
  // place that covers no area.
  if (IsRectEmpty(a)) *dest = *b;
  else if (IsRectEmpty(b)) *dest = *a;
  else *dest = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
  return !IsRectEmpty(dest);
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
