#include "store/header_text_line.h"

#include <cstdio>

#include "foundation/stream_file.h"

std::uint16_t FormatHeaderTextLine(char* buffer, const char* subject, const char* author, const char* messageId,
                                   const char* references) {
  const int n = std::snprintf(buffer, kHeaderTextLineSize, "%.1000s\t%.1000s\t%.1000s\t%.1000s\r\n", subject, author,
                              messageId, references);
  return static_cast<std::uint16_t>(n);
}

DWORD WriteHeaderTextRecord(BlkFile& file, const char* text, std::uint16_t length) {
  OStreamFile out(file);
  out.Write(text, length);
  out.Commit();
  return out.GetHead();
}
