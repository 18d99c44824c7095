/*
 * Keeps a 512-byte allocation bitmap in memory between a read in the constructor and a write in
 * WriteBack. Changes to bits keep count in step and raise dirty, without which WriteBack does
 * nothing, so a caller must call it before dropping the object.
 */
#include "foundation/alloc_set.h"

#include "foundation/blk_file.h"
#include "foundation/blk_file_x.h"
#include "foundation/little_endian.h"

namespace {
constexpr unsigned kBitmapBits = BlkFile::kBlockSize * 8;
constexpr unsigned kBitmapWords = BlkFile::kBlockSize / 4;
}  // namespace

AllocSet::AllocSet(unsigned bitCapacity, BlkFileX& file, DWORD block) : bits(kBitmapBits), capacity(bitCapacity) {
  BYTE buffer[BlkFile::kBlockSize];
  DWORD* words = bits.GetBuffer(BlkFile::kBlockSize);
  if (file.ReadAnyBlock(block, buffer)) {
    // The words are stored little-endian, as WriteBack puts them.
    for (unsigned w = 0; w < kBitmapWords; ++w) words[w] = GetLE32(buffer + 4 * w);
  } else {
    dirty = true;
  }
  count = bits.Count();
}

int AllocSet::FindClear() const { return static_cast<int>(bits.FindClear(hint, capacity)); }

void AllocSet::SetBit(unsigned i) {
  if (!bits.Test(i)) {
    bits.Set(i);
    ++count;
  }
  dirty = true;
  hint = i + 1;
}

int AllocSet::Allocate() {
  int i = FindClear();
  if (i >= 0) SetBit(static_cast<unsigned>(i));
  // With nothing clear, i is -1 and the hint goes back to 0.
  hint = static_cast<unsigned>(i + 1);
  return i;
}

void AllocSet::ClearBit(unsigned i) {
  if (!bits.Test(i)) return;
  bits.Clear(i);
  --count;
  dirty = true;
  if (i < hint) hint = i;
}

int AllocSet::FindHighestSet() const {
  const DWORD* words = bits.GetWords();
  for (int w = static_cast<int>((capacity - 1) / 32); w >= 0; --w) {
    DWORD word = words[w];
    // Bits at or past capacity are masked off: with capacity 4095 the last word is 127 and keeps
    // its low 31 bits, so bit 4095 is never returned.
    if (static_cast<unsigned>(w) == (capacity - 1) / 32 && capacity % 32 != 0) word &= (1u << (capacity % 32)) - 1;
    if (word != 0) return w * 32 + 31 - __builtin_clz(word);
  }
  return -1;
}

void AllocSet::WriteBack(BlkFileX& file, DWORD block) {
  if (!dirty) return;
  BYTE buffer[BlkFile::kBlockSize];
  const DWORD* words = bits.GetWords();
  for (unsigned w = 0; w < kBitmapWords; ++w) PutLE32(buffer + 4 * w, words[w]);
  file.WriteBlocks(block, buffer, 1);
  dirty = false;
}
