// A place in a text editor's display: the display line and the byte within it.
#pragma once

#include <cstdint>

struct EditPos {
  long line = 0;
  std::uint16_t column = 0;
};

inline bool PositionsEqual(const EditPos& a, const EditPos& b) { return a.line == b.line && a.column == b.column; }
inline bool PositionLess(const EditPos& a, const EditPos& b) {
  return a.line < b.line || (a.line == b.line && a.column < b.column);
}
