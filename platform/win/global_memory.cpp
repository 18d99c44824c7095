/*
 * Emulates the global heap with zero-filled byte vectors kept in one map, which owns every block.
 * Allocation enters a block and hands out its handle, and the other calls look that handle up
 * first, so an unknown handle fails instead of being dereferenced. Locking counts its callers and
 * gives the address of the bytes. The count does not hold a block: resizing and freeing go ahead
 * whatever its value.
 */
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "platform/win/win_memory.h"

namespace {

struct Block {
  std::vector<char> bytes;
  int locks = 0;
};

std::unordered_map<HGLOBAL, std::unique_ptr<Block>>& Blocks() {
  static auto* blocks = new std::unordered_map<HGLOBAL, std::unique_ptr<Block>>();
  return *blocks;
}

Block* Find(HGLOBAL handle) {
  auto it = Blocks().find(handle);
  return it == Blocks().end() ? nullptr : it->second.get();
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, DWORD size) {
  auto block = std::make_unique<Block>();
  try {
    // Windows blocks are zeroed when asked; these always are.
    block->bytes.assign(static_cast<std::size_t>(size), 0);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  // The handle is the address of the Block, which stays put while the map grows because only the
  // owning pointer moves.
  HGLOBAL handle = reinterpret_cast<HGLOBAL>(block.get());
  Blocks()[handle] = std::move(block);
  return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD size, UINT) {
  Block* block = Find(handle);
  if (!block) return nullptr;
  try {
    // The handle survives a resize but the bytes may move, so a pointer from an earlier GlobalLock
    // must be fetched again. If memory runs out, the old contents remain.
    block->bytes.resize(static_cast<std::size_t>(size), 0);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return handle;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  if (!Find(handle)) return handle;
  Blocks().erase(handle);
  return nullptr;
}

void* GlobalLock(HGLOBAL handle) {
  Block* block = Find(handle);
  if (!block) return nullptr;
  ++block->locks;
  return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL handle) {
  Block* block = Find(handle);
  if (!block || block->locks == 0) return FALSE;
  // TRUE means that locks remain: after two locks the first unlock gives TRUE and the second
  // FALSE.
  return --block->locks > 0;
}

DWORD GlobalSize(HGLOBAL handle) {
  Block* block = Find(handle);
  return block ? static_cast<DWORD>(block->bytes.size()) : 0;
}
