// The open state behind a BlkFile handle: the block array, the region-full bitmap (block 0)
// and the cache of region maps.
#pragma once

#include <string>
#include <vector>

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
  // Blocks first .. first + count - 1, from consecutive buffers of a block each.
  void WriteBlocks(DWORD first, const BYTE* buffer, DWORD count);
  DWORD GetSize() const { return size; }
  DWORD GetStats(DWORD& outSize, DWORD& used, DWORD& needed);
  const std::string& GetFileName() const { return blocks.GetName(); }
  void SyncBlocks() { blocks.Sync(); }
  void StartSyncBlocks() { blocks.StartSync(); }
  void StartWriteBack() {
    WriteBehind();
    blocks.StartWriteBack();
  }
  void Clear();
  void BeginWriteBehind(unsigned maxBlocks, BlkFile::GatheredWrites* writes);
  void EndWriteBehind();
  FileArrayBase& Blocks() { return blocks; }
  void ReadAhead(DWORD first, DWORD count);
  void HoldBlock(DWORD block, const BYTE* bytes);
  void EndReadAhead() {
    aheadCount = 0;
    holdsBlock = false;
  }

 private:
  class BlockArray : public FileArray<BlkFileBlk> {
   public:
    using FileArray::FileArray;
    int Compare(const BlkFileBlk&, const LONG&) const override { return 0; }
  };

  void Trim();
  void WriteBehind();
  // Adds one block to the gathered ones, writing those first when it does not follow them.
  void Gather(DWORD block, const BYTE* buffer);
  bool IsBehind(DWORD b) const { return b >= behindFirst && b - behindFirst < behindCount; }
  bool IsAhead(DWORD b) const { return b >= aheadFirst && b - aheadFirst < aheadCount; }
  bool IsHeld(DWORD b) const { return holdsBlock && b == heldBlock; }

  // The size and the gathered blocks come before the bitmaps: reading block 0 looks at them.
  BlockArray blocks;
  DWORD size;
  bool modified = false;
  // Gathered consecutive blocks, behindFirst onwards; none while behindMax is 0.
  std::vector<BYTE> behind;
  DWORD behindFirst = 0;
  DWORD behindCount = 0;
  DWORD behindMax = 0;
  BlkFile::GatheredWrites* behindWrites = nullptr;  // where gathered blocks go instead of the file
  // Blocks read ahead, aheadFirst onwards; none while aheadCount is 0.
  std::vector<BYTE> ahead;
  DWORD aheadFirst = 0;
  DWORD aheadCount = 0;
  // One block kept beside them, heldBlock, while holdsBlock.
  BYTE held[BlkFile::kBlockSize] = {};
  DWORD heldBlock = 0;
  bool holdsBlock = false;
  AllocSet regionFull;
  RegionCache regions;
};
