/*
 * Allocates, reads, writes and trims 512-byte blocks; BlkFile forwards to a BlkFileX that exists
 * only while a file is open. Alloc and Free change bitmaps in memory, and Flush writes them out
 * through the same WriteBlocks as data. Writes may be gathered into one run of consecutive blocks,
 * and reads may be served from that run, from a read-ahead range or from one held block before the
 * file is asked. WriteBlocks keeps these copies current. Closing writes the gathered run and trims
 * the end but leaves changed bitmaps unwritten, so Flush or Sync must come first.
 */
#include "foundation/blk_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "foundation/blk_file_x.h"
#include "foundation/xerror.h"

namespace {
constexpr DWORD kMaxRegionMapBits = BlkFile::kRegionBlocks - 1;
constexpr DWORD kRegionBytes = BlkFile::kRegionBlocks * BlkFile::kBlockSize;
constexpr DWORD kClosedFileLocation = MakeLocation(16, 9, 60);
}  // namespace

// The bitmap regionFull reads block 0 through ReadAnyBlock, which checks against size, so size
// must be set before it. In an empty file that read fails and the bitmap starts all clear and
// dirty.
BlkFileX::BlkFileX(const std::string& path)
    : blocks(path),
      size(static_cast<DWORD>(blocks.GetCount()) * BlkFile::kBlockSize),
      regionFull(BlkFile::kRegionCount, *this, 0),
      regions(*this) {}

BlkFileX::~BlkFileX() {
  // A failed cut only leaves free blocks at the end, which the next close tries again.
  try {
    WriteBehind();
    if (modified) Trim();
  } catch (const XError&) {
  }
}

bool BlkFileX::IsValidBlock(DWORD b) const { return BlkFile::IsValidBlockOf(b, size); }

// Also reads bitmap blocks, which ReadBlock refuses. The gathered run is asked first because its
// blocks may not have reached the file yet.
bool BlkFileX::ReadAnyBlock(DWORD b, BYTE* buffer) {
  if (b >= size / BlkFile::kBlockSize) return false;
  if (IsBehind(b)) {
    std::memcpy(buffer, &behind[(b - behindFirst) * BlkFile::kBlockSize], BlkFile::kBlockSize);
    return true;
  }
  if (IsAhead(b)) {
    std::memcpy(buffer, &ahead[(b - aheadFirst) * BlkFile::kBlockSize], BlkFile::kBlockSize);
    return true;
  }
  if (IsHeld(b)) {
    std::memcpy(buffer, held, BlkFile::kBlockSize);
    return true;
  }
  return blocks.ReadRaw(static_cast<LONG>(b), buffer, 1);
}

void BlkFileX::ReadAhead(DWORD first, DWORD count) {
  // Dropped first, so that an early return or a failed read leaves no old range to be served.
  aheadCount = 0;
  const DWORD end = size / BlkFile::kBlockSize;
  if (first >= end) return;
  count = std::min(count, end - first);
  ahead.resize(std::size_t{count} * BlkFile::kBlockSize);
  // Blocks gathered for writing are newer than the file; they are still served first.
  if (!blocks.ReadRaw(static_cast<LONG>(first), ahead.data(), static_cast<LONG>(count))) return;
  aheadFirst = first;
  aheadCount = count;
}

void BlkFileX::HoldBlock(DWORD block, const BYTE* bytes) {
  heldBlock = block;
  holdsBlock = true;
  std::memcpy(held, bytes, BlkFile::kBlockSize);
}

void BlkFileX::WriteBlocks(DWORD first, const BYTE* buffer, DWORD count) {
  for (DWORD i = 0; i < count; ++i) {
    if (IsAhead(first + i))
      std::memcpy(&ahead[(first + i - aheadFirst) * BlkFile::kBlockSize], buffer + i * BlkFile::kBlockSize,
                  BlkFile::kBlockSize);
    if (IsHeld(first + i)) std::memcpy(held, buffer + i * BlkFile::kBlockSize, BlkFile::kBlockSize);
  }
  // A behindMax of 0 means that gathering is off.
  if (behindMax == 0) {
    blocks.WriteRaw(static_cast<LONG>(first), buffer, static_cast<LONG>(count));
  } else {
    for (DWORD i = 0; i < count; ++i) Gather(first + i, buffer + i * BlkFile::kBlockSize);
  }
  size = std::max(size, (first + count) * BlkFile::kBlockSize);
  modified = true;
}

// With blocks 10 to 12 gathered, block 11 is replaced in place, block 13 extends the run if there
// is room, and block 20 first sends the run off and then starts a new one.
void BlkFileX::Gather(DWORD b, const BYTE* buffer) {
  if (IsBehind(b)) {
    std::memcpy(&behind[(b - behindFirst) * BlkFile::kBlockSize], buffer, BlkFile::kBlockSize);
    return;
  }
  if (behindCount == behindMax || (behindCount > 0 && b != behindFirst + behindCount)) WriteBehind();
  if (behindCount == 0) behindFirst = b;
  std::memcpy(&behind[behindCount * BlkFile::kBlockSize], buffer, BlkFile::kBlockSize);
  ++behindCount;
}

void BlkFileX::WriteBehind() {
  if (behindCount == 0) return;
  const DWORD n = behindCount;
  // Reset before the write, so that a run whose write throws is not tried again by a later call or
  // the destructor.
  behindCount = 0;
  if (behindWrites)
    behindWrites->Take(std::uint64_t{behindFirst} * BlkFile::kBlockSize,
                       std::vector<BYTE>(behind.begin(), behind.begin() + std::size_t{n} * BlkFile::kBlockSize));
  else
    blocks.WriteRaw(static_cast<LONG>(behindFirst), behind.data(), static_cast<LONG>(n));
}

void BlkFileX::BeginWriteBehind(unsigned maxBlocks, BlkFile::GatheredWrites* writes) {
  // An earlier run goes to its own destination before behindWrites changes.
  WriteBehind();
  // At least 1, since 0 would switch gathering off.
  behindMax = std::max(maxBlocks, 1u);
  behindWrites = writes;
  behind.resize(std::size_t{behindMax} * BlkFile::kBlockSize);
}

void BlkFileX::EndWriteBehind() {
  behindMax = 0;
  // Whatever happens to the last of them, later writes go to the file.
  struct Reset {
    BlkFile::GatheredWrites*& writes;
    ~Reset() { writes = nullptr; }
  } reset{behindWrites};
  WriteBehind();
}

// Takes a clear bit in a region not marked full and turns it into a block number: with region 1's
// map in block 4097, bit 0 is block 4098. The file itself does not grow until the block is
// written.
DWORD BlkFileX::Alloc() {
  for (;;) {
    int r = regionFull.FindClear();
    if (r < 0) {
      // The file has reached its format's limit of 512 regions: refuse before any write.
      errno = EFBIG;
      blocks.ThrowWriteError();
    }
    RegionMap& map = regions.GetRegion(static_cast<unsigned>(r));
    int i = map.set.Allocate();
    if (i < 0) {
      // A map that disagrees with its region-full bit: mark the region full and go on.
      regionFull.SetBit(static_cast<unsigned>(r));
      continue;
    }
    // Marked as soon as the last of the 4,095 bits is taken, so the next search skips this region.
    if (map.set.GetCount() >= kMaxRegionMapBits) regionFull.SetBit(static_cast<unsigned>(r));
    return map.mapBlock + 1 + static_cast<DWORD>(i);
  }
}

void BlkFileX::Free(DWORD b) {
  // Block 0, map blocks and blocks past the end are ignored.
  if (!IsValidBlock(b)) return;
  unsigned r = (b - 1) / BlkFile::kRegionBlocks;
  RegionMap& map = regions.GetRegion(r);
  // Inverse of the sum in Alloc: block 4100 lies in region 4099 / 4096 = 1, whose map is block
  // 4097, so its bit is 2.
  map.set.ClearBit(b - map.mapBlock - 1);
  if (map.set.GetCount() < kMaxRegionMapBits) regionFull.ClearBit(r);
}

void BlkFileX::Flush() {
  regionFull.WriteBack(*this, 0);
  regions.WriteBackAll();
  // Last, because the bitmaps written just above may themselves have been gathered.
  WriteBehind();
}

// Walks back from the end, region by region, to the highest allocated block and cuts the file
// behind it. Block 0 stays even when nothing is allocated.
void BlkFileX::Trim() {
  WriteBehind();
  DWORD newSize = size;
  while (newSize > BlkFile::kBlockSize) {
    DWORD last = newSize / BlkFile::kBlockSize - 1;
    RegionMap& map = regions.GetRegion((last - 1) / BlkFile::kRegionBlocks);
    int h = map.set.FindHighestSet();
    if (h < 0) {
      // An empty region goes together with its map block: for the map in block 4097 the new last
      // block is 4096, which belongs to region 0.
      newSize = map.mapBlock * BlkFile::kBlockSize;
      continue;
    }
    // If bit 5 is the highest in region 0, whose map is block 1, the last block kept is 7 and the
    // file has 8 blocks.
    newSize = (map.mapBlock + 1 + static_cast<DWORD>(h) + 1) * BlkFile::kBlockSize;
    break;
  }
  // A block allocated but never written lies past the end: the file is never extended here.
  if (newSize < size) {
    blocks.SetCount(static_cast<LONG>(newSize / BlkFile::kBlockSize));
    size = newSize;
  }
}

DWORD BlkFileX::GetStats(DWORD& outSize, DWORD& used, DWORD& needed) {
  outSize = size;
  used = 0;
  for (unsigned r = 0; r * kRegionBytes + BlkFile::kBlockSize < size && r < BlkFile::kRegionCount; ++r)
    used += regions.GetRegion(r).set.GetCount() * BlkFile::kBlockSize;
  // Data plus one map block for each 2 MB begun plus block 0: three used blocks give 1536 + 512 +
  // 512 = 2560 bytes.
  needed = used == 0 ? 0 : used + (used + kRegionBytes - 1) / kRegionBytes * BlkFile::kBlockSize + BlkFile::kBlockSize;
  return needed;
}

void BlkFileX::Clear() {
  // Gathered blocks are discarded, not written, since the content is going away.
  behindCount = 0;
  EndReadAhead();
  blocks.Clear();
  for (unsigned r = 0; r < BlkFile::kRegionCount; ++r) regionFull.ClearBit(r);
  regions.Empty();
  size = 0;
  // Nothing is left for the destructor to trim.
  modified = false;
}

BlkFile::BlkFile(const std::string& path) { Open(path); }

BlkFile::~BlkFile() { Close(); }

void BlkFile::Open(const std::string& path) {
  // The old file is closed first; if opening the new one throws, the object stays closed and X()
  // throws on use.
  Close();
  x = std::make_unique<BlkFileX>(path);
}

void BlkFile::Close() { x.reset(); }

BlkFileX& BlkFile::X() const {
  if (!x) throw XError(kClosedFileLocation, -1);
  return *x;
}

DWORD BlkFile::Alloc() { return X().Alloc(); }
void BlkFile::Free(DWORD block) { X().Free(block); }
void BlkFile::Flush() { X().Flush(); }
void BlkFile::Sync() {
  // The bitmaps must be written before the sync, or the disk would hold new blocks without the
  // bits that mark them as taken.
  X().Flush();
  X().SyncBlocks();
}
void BlkFile::StartWriteBack() { X().StartWriteBack(); }
void BlkFile::StartSync() {
  X().Flush();
  X().StartSyncBlocks();
}
bool BlkFile::IsValidBlock(DWORD block) const { return X().IsValidBlock(block); }

bool BlkFile::IsValidBlockOf(DWORD block, std::uint64_t fileBytes) {
  // Refuses block 0 and the map blocks 1, 4097 and so on. A file of 2048 bytes has blocks 0 to 3,
  // so 2 and 3 are its data blocks.
  return block != 0 && (block - 1) % kRegionBlocks != 0 && block < fileBytes / kBlockSize;
}

bool BlkFile::ReadBlock(DWORD block, BYTE* buffer) {
  return X().IsValidBlock(block) && X().ReadAnyBlock(block, buffer);
}

void BlkFile::WriteBlock(DWORD block, const BYTE* buffer) { X().WriteBlocks(block, buffer, 1); }
void BlkFile::WriteBlocks(DWORD first, const BYTE* buffer, DWORD count) { X().WriteBlocks(first, buffer, count); }
DWORD BlkFile::GetSize() const { return X().GetSize(); }
DWORD BlkFile::GetStats(DWORD& size, DWORD& used, DWORD& needed) { return X().GetStats(size, used, needed); }
const std::string& BlkFile::GetFileName() const { return X().GetFileName(); }
void BlkFile::Clear() { X().Clear(); }
void BlkFile::BeginWriteBehind(unsigned maxBlocks, GatheredWrites* writes) { X().BeginWriteBehind(maxBlocks, writes); }
// Bypasses WriteBlocks, so the gathered run, the read-ahead range and the held block are not
// updated.
int BlkFile::WriteAt(std::uint64_t offset, const BYTE* bytes, std::size_t n) {
  return X().Blocks().WriteAtOffset(offset, bytes, n);
}
void BlkFile::StartFileWriteBack() { X().Blocks().StartWriteBack(); }
void BlkFile::ThrowWriteError(int error) { X().Blocks().ThrowWriteError(error); }
void BlkFile::EndWriteBehind() { X().EndWriteBehind(); }
void BlkFile::ReadAhead(DWORD first, DWORD count) { X().ReadAhead(first, count); }
void BlkFile::HoldBlock(DWORD block, const BYTE* bytes) { X().HoldBlock(block, bytes); }
void BlkFile::EndReadAhead() { X().EndReadAhead(); }
