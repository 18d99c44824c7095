// The open state behind a BlkFile handle: the block array, the region-full bitmap (block 0)
// and the cache of region maps.
#pragma once

#include <string>

#include "foundation/alloc_set.h"
#include "foundation/blk_file.h"
#include "foundation/file_array.h"
#include "foundation/region_cache.h"

class BlkFileX {
 public:
  explicit BlkFileX(const std::string& path);
  ~BlkFileX();

  DWORD Alloc();
  void Free(DWORD block);
  void Flush();
  bool IsValidBlock(DWORD block) const;
  // Any block, bitmaps included; false past the end of the file or on a failed read.
  bool ReadAnyBlock(DWORD block, BYTE* buffer);
  void WriteBlock(DWORD block, const BYTE* buffer);
  DWORD GetSize() const { return size; }
  DWORD GetStats(DWORD& outSize, DWORD& used, DWORD& needed);
  const std::string& GetFileName() const { return blocks.GetName(); }
  void Clear();

 private:
  class BlockArray : public FileArray<BlkFileBlk> {
   public:
    using FileArray::FileArray;
    int Compare(const BlkFileBlk&, const LONG&) const override { return 0; }
  };

  void Trim();

  // The size comes before the bitmaps: reading block 0 looks at it.
  BlockArray blocks;
  DWORD size;
  bool modified = false;
  AllocSet regionFull;
  RegionCache regions;
};
