// Objects allocated and not yet released through the program's allocator, for the main frame's
// memory text. The program's main counts them; tests and benchmarks do not, and read 0.
#pragma once

#include <atomic>

std::atomic<long>& AllocatedObjects();
