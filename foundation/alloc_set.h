// One allocation bitmap of a block file: a 512-byte block of bits, kept in memory with the
// count of set bits and a hint where the next search starts.
#pragma once

#include "foundation/set_n.h"
#include "platform/win/windows.h"

class BlkFileX;

class AllocSet {
 public:
  // Reads the bitmap from the block; a block that cannot be read gives an all-zero bitmap
  // that is dirty, so the next flush writes it.
  AllocSet(unsigned capacity, BlkFileX& file, DWORD block);

  int FindClear() const;
  void SetBit(unsigned i);
  int Allocate();
  void ClearBit(unsigned i);
  int FindHighestSet() const;
  void WriteBack(BlkFileX& file, DWORD block);

  bool Test(unsigned i) const { return bits.Test(i); }
  unsigned GetCount() const { return count; }
  unsigned GetCapacity() const { return capacity; }

 private:
  SetN bits;
  unsigned capacity;
  bool dirty = false;
  unsigned count = 0;
  unsigned hint = 0;
};
