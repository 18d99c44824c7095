/*
 * Looks up message texts by id and formats text in a fixed stack buffer, cutting both at their
 * limits. The variadic functions only collect their arguments; the formatting itself happens in
 * FormatStringV.
 */
#include "foundation/resource_string.h"

#include <cstdio>

#include "platform/win/resource_registry.h"

std::string ResourceString(unsigned id) {
  const char* text = FindStringResource(id);
  if (!text) return {};
  std::string result(text);
  if (result.size() > kResourceStringMax) result.resize(kResourceStringMax);
  return result;
}

std::string FormatStringV(const char* format, std::va_list args) {
  char buffer[kFormatStringMax + 1];
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (n < 0) return {};
  // vsnprintf returns the length the whole text would have had: 511 fits the 512-byte buffer,
  // while 600 means it was cut and 511 bytes are kept.
  return std::string(buffer, static_cast<std::size_t>(n) < sizeof buffer ? static_cast<std::size_t>(n) : kFormatStringMax);
}

std::string FormatString(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string result = FormatStringV(format, args);
  va_end(args);
  return result;
}

std::string FormatResourceStringV(unsigned id, std::va_list args) {
  // The temporary format string lives until the call returns; an unknown id formats as an empty
  // text.
  return FormatStringV(ResourceString(id).c_str(), args);
}

std::string FormatResourceString(unsigned id, ...) {
  std::va_list args;
  va_start(args, id);
  std::string result = FormatResourceStringV(id, args);
  va_end(args);
  return result;
}

void AppendChar(std::string& text, char c) { text += c; }
