// Pieces of the transmit form of outgoing messages that stand on their own.
#pragma once

#include <cstdint>
#include <iosfwd>

// Digits of a part count: 1 below 10 ... 5 below 100000, else 6.
int CountDigits(long n);
// One uuencoded line of 1 to 45 bytes with its CR LF; a line that would begin with a dot gets
// the dot doubled.
void WriteUuLine(std::ostream& out, const unsigned char* bytes, int n);

// What the identification field and the tag line name.
extern const char kTransmitFullVersion[];
extern const char kTransmitShortVersion[];
extern const char kProductInfoAddress[];
