/*
 * Copies a stream piecewise, going by gcount so that a short last piece is still written.
 */
#include "foundation/copy_stream.h"

void CopyStream(std::ostream& out, std::istream& in) {
  char buffer[512];
  for (;;) {
    in.read(buffer, sizeof buffer);
    std::streamsize n = in.gcount();
    if (n <= 0) break;
    out.write(buffer, n);
  }
}
