// The CRC-32 of IEEE 802.3 (the one of zip and PNG), for the check sums of stored blocks.
#pragma once

#include <cstddef>
#include <cstdint>

std::uint32_t Crc32(const void* bytes, std::size_t n);
