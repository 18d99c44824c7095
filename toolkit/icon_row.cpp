/*
 * Loads an image and a mask bitmap for each icon variant, keeps them in one flat array in the
 * order of the ids, and paints a chosen variant per slot. The constructor fixes each slot's first
 * bitmap and width. Draw and HitTest both walk the slots by those widths, so what is painted and
 * what is hit agree.
 */
#include "toolkit/icon_row.h"

#include <algorithm>

IconRow::IconRow(const int* variantCounts, int slotCount, const WORD* bitmapIds) : slotCount(static_cast<std::int16_t>(slotCount)) {
  int next = 0;
  for (int s = 0; s < slotCount; ++s) {
    // With variant counts {2, 1}, slot 0 starts at bitmap 0 and slot 1 at bitmap 4, since every
    // variant takes two entries.
    Slot slot{static_cast<std::int16_t>(next), 0};
    for (int b = 0; b < 2 * variantCounts[s]; ++b, ++next) {
      auto* bitmap = new TBitmap(nullptr, MAKEINTRESOURCE(bitmapIds[next]));
      // A bitmap that fails to load counts as 0 by 0 but keeps its place, so the indexes of later
      // bitmaps still hold.
      const Size size{static_cast<std::int16_t>(bitmap->IsValid() ? bitmap->Width() : 0),
                      static_cast<std::int16_t>(bitmap->IsValid() ? bitmap->Height() : 0)};
      bitmaps.emplace_back(bitmap);
      sizes.push_back(size);
      slot.width = std::max(slot.width, size.width);
      greatestHeight = std::max(greatestHeight, size.height);
    }
    slots.push_back(slot);
    totalWidth = static_cast<std::int16_t>(totalWidth + slot.width);
  }
}

void IconRow::Draw(TDC& dc, TPoint topLeft, int rowHeight, const int* variants) const {
  // Monochrome masks copy as white and black.
  const TColor oldBk = dc.SetBkColor(RGB(255, 255, 255));
  const TColor oldText = dc.SetTextColor(RGB(0, 0, 0));
  TMemoryDC memory(dc);
  int x = topLeft.x;
  for (int s = 0; s < slotCount; ++s) {
    const Slot& slot = slots[static_cast<std::size_t>(s)];
    if (variants[s] >= 0) {
      const std::size_t image = static_cast<std::size_t>(slot.firstBitmap + 2 * variants[s]);
      const Size size = sizes[image];
      const int y = topLeft.y + (rowHeight - size.height) / 2;
      if (bitmaps[image]->IsValid() && bitmaps[image + 1]->IsValid()) {
        memory.SelectObject(*bitmaps[image + 1]);
        // The mask goes first: its white pixels keep the background and its black ones clear it.
        // The image is then XORed in, so it must be black wherever the mask is white for the
        // background to survive.
        dc.BitBlt(x, y, size.width, size.height, memory, 0, 0, SRCAND);
        memory.SelectObject(*bitmaps[image]);
        dc.BitBlt(x, y, size.width, size.height, memory, 0, 0, SRCINVERT);
        memory.RestoreBitmap();
      }
    }
    // An empty slot still takes its width, which keeps the icons of different rows in line.
    x += slot.width;
  }
  dc.SetBkColor(oldBk);
  dc.SetTextColor(oldText);
}

// Ranges are half open: with left 4 and widths 16 and 12, x 19 is slot 0, x 20 is slot 1 and x 32
// gives -1.
int IconRow::HitTest(int left, int x) const {
  int start = left;
  for (int s = 0; s < slotCount; ++s) {
    const int width = slots[static_cast<std::size_t>(s)].width;
    if (x >= start && x < start + width) return s;
    start += width;
  }
  return -1;
}
