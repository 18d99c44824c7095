#include <cstdlib>
#include <new>

#include "browser/newsread/command_line.h"
#include "browser/newsread/owl_main.h"
#include "foundation/allocation_count.h"
#include "platform/win/platform_init.h"
#include "platform/win/single_instance.h"

// The program's allocator counts its objects for the memory text of the status bar.
void* operator new(std::size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  AllocatedObjects().fetch_add(1, std::memory_order_relaxed);
  return block;
}

void operator delete(void* block) noexcept {
  if (!block) return;
  AllocatedObjects().fetch_sub(1, std::memory_order_relaxed);
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

// The no-throw forms must come from the same allocator, or a library's nothrow allocation
// would be released by the free above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void operator delete(void* block, const std::nothrow_t&) noexcept { operator delete(block); }

int main(int argc, char** argv) {
  PlatformInstance platform(argc, argv, false);
  // The first instance has been brought to the front; nothing else is touched.
  if (ActivatePreviousInstance("kolvi")) return 1;
  const std::string commandLine = JoinCommandLine(argc, argv);
  return OwlMain(commandLine.c_str());
}
