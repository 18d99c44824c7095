// Icons and cursors as the window layer sees them. Internal to platform/*.cpp.
#pragma once

#include <memory>

#include "platform/win/win_cursor.h"

class QCursor;
class QImage;

struct IconObject {
  IconObject();
  ~IconObject();
  std::unique_ptr<QImage> image;
  int hotspotX = 0;
  int hotspotY = 0;
  int shape = -1;  // the toolkit's cursor shape of a system cursor, -1 for an image
  bool shared = false;
};

IconObject* FindIcon(HICON handle);
// The toolkit's cursor for a cursor handle; the arrow for none.
QCursor ToQCursor(HCURSOR cursor);

// The window layer shows the cursor whenever SetCursor or ShowCursor changes it (null: hidden).
using CursorObserver = void (*)(HCURSOR shown);
void SetCursorObserver(CursorObserver observer);
// The window layer reports where the mouse is, in screen coordinates.
void NoteCursorPos(int x, int y);
