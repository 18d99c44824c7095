// An arena for many small strings: large blocks taken one after another and freed all at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class StringPool {
 public:
  // A block size of 0 means 30,000 bytes.
  explicit StringPool(std::uint16_t blockSize = 0);
  ~StringPool();
  StringPool(const StringPool&) = delete;
  StringPool& operator=(const StringPool&) = delete;

  // n bytes (at least 1) from the newest block, or from a new block when it lacks room; the rest
  // of the older block is not used again. `align` places the bytes for structures kept in the
  // pool; strings need none.
  void* Alloc(std::size_t n, std::size_t align = 1);
  // The text, ended by a NUL.
  char* CopyString(std::string_view text);
  void FreeAll();

 private:
  struct Block;

  Block* newest_ = nullptr;
  std::size_t blockSize_;
  std::size_t used_;
};
