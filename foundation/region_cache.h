// The region maps of a block file, loaded on first use and kept sorted by map block.
#pragma once

#include <memory>
#include <vector>

#include "foundation/alloc_set.h"
#include "platform/win/windows.h"

class BlkFileX;

struct RegionMap {
  RegionMap(DWORD mapBlock, BlkFileX& file);
  DWORD mapBlock;
  AllocSet set;
};

class RegionCache {
 public:
  explicit RegionCache(BlkFileX& file) : file(file) {}

  RegionMap& GetRegion(unsigned r);
  void WriteBackAll();
  void Empty() { maps.clear(); }

 private:
  BlkFileX& file;
  std::vector<std::unique_ptr<RegionMap>> maps;
};
