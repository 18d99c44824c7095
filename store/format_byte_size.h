// A byte count as the purge and compaction messages show it: digits cut (not rounded) to one
// decimal in units of 1000.
#pragma once

#include <cstdint>
#include <string>

std::string FormatByteSize(std::uint64_t n);
