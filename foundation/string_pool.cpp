/*
 * Hands out memory from large blocks by moving an offset forward; pieces are not freed singly but
 * all together by FreeAll, which follows the chain from the newest block back.
 */
#include "foundation/string_pool.h"

#include <algorithm>
#include <cstring>
#include <new>

struct StringPool::Block {
  Block* previous;
  alignas(std::max_align_t) unsigned char bytes[1];
};

namespace {
constexpr std::size_t kDefaultBlockSize = 30000;
}

StringPool::StringPool(std::uint16_t blockSize)
    : blockSize_(blockSize ? blockSize : kDefaultBlockSize), used_(blockSize_) {}

StringPool::~StringPool() { FreeAll(); }

void StringPool::FreeAll() {
  while (newest_) {
    Block* previous = newest_->previous;
    ::operator delete(newest_);
    newest_ = previous;
  }
  used_ = blockSize_;
}

void* StringPool::Alloc(std::size_t n, std::size_t align) {
  n = std::max<std::size_t>(n, 1);
  if (newest_) {
    // With 13 bytes used and an alignment of 8, start is 16. It may pass the block's end, so it is
    // compared first to keep the unsigned subtraction from wrapping.
    std::size_t start = (used_ + align - 1) / align * align;
    if (start <= blockSize_ && blockSize_ - start >= n) {
      used_ = start + n;
      return newest_->bytes + start;
    }
  }
  std::size_t size = std::max(blockSize_, n);
  auto* block = static_cast<Block*>(::operator new(offsetof(Block, bytes) + size));
  block->previous = newest_;
  newest_ = block;
  // An oversized request has a block to itself, marked full so that the next request opens
  // another.
  used_ = n > blockSize_ ? blockSize_ : n;
  return block->bytes;
}

char* StringPool::CopyString(std::string_view text) {
  auto* copy = static_cast<char*>(Alloc(text.size() + 1));
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = 0;
  return copy;
}
