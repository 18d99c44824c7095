// A row of small masked icons at the left of a list row: a fixed number of slots, each showing
// one of its variants or nothing, the row's background showing through around the icons.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/ptr.h"
#include "platform/framework/dc.h"
#include "platform/framework/gdi_objects.h"

class IconRow {
 public:
  // bitmapIds holds an image and a mask id for every variant: slot 0's variants first.
  IconRow(const int* variantCounts, int slotCount, const WORD* bitmapIds);

  // variants holds one variant per slot, -1 for an empty slot.
  void Draw(TDC& dc, TPoint topLeft, int rowHeight, const int* variants) const;
  // The slot under x for a row starting at left, or -1.
  int HitTest(int left, int x) const;

  int GetTotalWidth() const { return totalWidth; }
  int GetGreatestHeight() const { return greatestHeight; }

 private:
  struct Slot {
    std::int16_t firstBitmap;
    std::int16_t width;
  };
  struct Size {
    std::int16_t width;
    std::int16_t height;
  };

  std::int16_t slotCount;
  std::vector<Slot> slots;
  std::vector<Ptr<TBitmap>> bitmaps;
  std::vector<Size> sizes;
  std::int16_t totalWidth = 0;
  std::int16_t greatestHeight = 0;
};
