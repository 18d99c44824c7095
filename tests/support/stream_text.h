// The whole text of a stored record, read through its stream (header-only, so the fuzz targets
// can use it without the test framework).
#pragma once

#include <string>

#include "foundation/stream_file.h"

inline std::string ReadStreamText(IStreamFile& stream) {
  std::string text;
  char buffer[8192];
  while (unsigned n = stream.Read(buffer, sizeof buffer)) text.append(buffer, n);
  return text;
}
