/*
 * Hands out one process-wide atomic counter that starts at 0.
 */
#include "foundation/allocation_count.h"

std::atomic<long>& AllocatedObjects() {
  static std::atomic<long> count{0};
  return count;
}
