/*
 * Finds region maps by binary search on their map block and creates a missing one at its sorted
 * place, so no later sort is needed.
 */
#include "foundation/region_cache.h"

#include <algorithm>

#include "foundation/blk_file.h"

RegionMap::RegionMap(DWORD block, BlkFileX& file) : mapBlock(block), set(BlkFile::kRegionBlocks - 1, file, block) {}

RegionMap& RegionCache::GetRegion(unsigned r) {
  // Region 0 has its map at block 1, region 1 at kRegionBlocks + 1.
  DWORD block = r * BlkFile::kRegionBlocks + 1;
  auto at = std::lower_bound(maps.begin(), maps.end(), block,
                             [](const std::unique_ptr<RegionMap>& m, DWORD b) { return m->mapBlock < b; });
  // Maps sit behind unique_ptr, so references handed out earlier survive this insert.
  if (at == maps.end() || (*at)->mapBlock != block) at = maps.insert(at, std::make_unique<RegionMap>(block, file));
  return **at;
}

void RegionCache::WriteBackAll() {
  for (auto& map : maps) map->set.WriteBack(file, map->mapBlock);
}
