/*
 * Cuts text or formatted output to fit a caller's buffer; the variadic formatter only hands its
 * arguments to the va_list one.
 */
#include "foundation/bounded_copy.h"

#include <cstdio>
#include <cstring>

char* CopyStringBounded(char* buffer, const char* text, std::size_t size) {
  if (size == 0) return buffer;
  std::size_t n = strnlen(text, size - 1);
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  return buffer;
}

int FormatToBufferV(char* buffer, std::size_t size, const char* format, std::va_list args) {
  if (size == 0) return 0;
  int n = std::vsnprintf(buffer, size, format, args);
  if (n < 0) {
    buffer[0] = '\0';
    return 0;
  }
  // vsnprintf answers the full length wanted, so with size 8 a 20-character result is cut and
  // reported as 7.
  return static_cast<std::size_t>(n) < size ? n : static_cast<int>(size - 1);
}

int FormatToBuffer(char* buffer, std::size_t size, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  int n = FormatToBufferV(buffer, size, format, args);
  va_end(args);
  return n;
}
