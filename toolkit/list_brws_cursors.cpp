/*
 * Fills one static cursor table for the first live object and empties it with the last, using a
 * count of live objects. Get only reads that table, so outside this span it returns null.
 */
#include "toolkit/list_brws_cursors.h"

namespace {

// Indexed by refused × 4 + copy × 2 + several.
constexpr WORD kCursorIds[8] = {20485, 20486, 20487, 20488, 20692, 20693, 20694, 20695};

// A refused copy of several rows gives 4 + 2 + 1 = 7, the last entry.
int Index(bool dropAllowed, bool severalRows, bool copy) { return (dropAllowed ? 0 : 4) + (copy ? 2 : 0) + (severalRows ? 1 : 0); }

}  // namespace

int ListBrwsCursors::liveLists = 0;
HCURSOR ListBrwsCursors::cursors[8] = {};

ListBrwsCursors::ListBrwsCursors() {
  if (liveLists++ > 0) return;
  for (int i = 0; i < 8; ++i) cursors[i] = ::LoadCursor(nullptr, MAKEINTRESOURCE(kCursorIds[i]));
}

ListBrwsCursors::~ListBrwsCursors() {
  if (--liveLists > 0) return;
  for (HCURSOR& cursor : cursors) {
    if (cursor) ::DestroyCursor(cursor);
    cursor = nullptr;
  }
}

HCURSOR ListBrwsCursors::Get(bool dropAllowed, bool severalRows, bool copy) {
  return cursors[Index(dropAllowed, severalRows, copy)];
}
