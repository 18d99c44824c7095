// Message body lines in the transmit convention: CR LF line ends, long lines wrapped at word
// breaks to Message/LineLength, quoted lines left whole, and a leading dot doubled on every
// line written, continuation lines included.
#pragma once

#include <iosfwd>

void WrapBody(std::ostream& out, std::istream& in, bool noWrap);
