#include "store/header_text_line.h"

#include <cstring>

#include "foundation/stream_file.h"

namespace {
constexpr std::size_t kFieldLimit = 1000;

char* PutField(char* out, const char* field, char end) {
  const std::size_t n = strnlen(field, kFieldLimit);
  std::memcpy(out, field, n);
  out[n] = end;
  return out + n + 1;
}
}  // namespace

void CutTrailingBlanks(char* text) {
  std::size_t n = std::strlen(text);
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  text[n] = 0;
}

std::uint16_t FormatHeaderTextLine(char* buffer, const char* subject, const char* author, const char* messageId,
                                   const char* references) {
  char* out = PutField(buffer, subject, '\t');
  out = PutField(out, author, '\t');
  out = PutField(out, messageId, '\t');
  out = PutField(out, references, '\r');
  *out++ = '\n';
  *out = 0;
  return static_cast<std::uint16_t>(out - buffer);
}

DWORD WriteHeaderTextRecord(BlkFile& file, const char* text, std::uint16_t length) {
  OStreamFile out(file);
  out.Write(text, length);
  out.Commit();
  return out.GetHead();
}
