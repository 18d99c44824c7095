// Copying one stream into another.
#pragma once

#include <istream>
#include <ostream>

// Copies in pieces of 512 bytes until the input gives no more.
void CopyStream(std::ostream& out, std::istream& in);
