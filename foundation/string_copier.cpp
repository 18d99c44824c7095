/*
 * Owns one heap buffer and its 16-bit length; the constructors and Assign get their storage from
 * Resize, so the two change together.
 */
#include "foundation/string_copier.h"

#include <cstring>

StringCopier::StringCopier(std::uint16_t size) { Resize(size); }

StringCopier::StringCopier(const char* text) {
  // The 16-bit length bounds the copy; a longer text keeps its first 65,534 bytes.
  std::size_t n = std::strlen(text);
  if (n > 0xFFFE) n = 0xFFFE;
  Resize(static_cast<std::uint16_t>(n + 1));
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
}

StringCopier::StringCopier(const StringCopier& other) { Assign(other); }

StringCopier::~StringCopier() { delete[] buffer; }

StringCopier& StringCopier::Assign(const StringCopier& other) {
  // Without this, Resize would delete the bytes about to be copied.
  if (&other == this) return *this;
  Resize(other.length);
  if (length) std::memcpy(buffer, other.buffer, length);
  return *this;
}

// The old bytes are not carried over, and pointers taken from Buffer before the call no longer
// hold.
char* StringCopier::Resize(std::uint16_t n) {
  delete[] buffer;
  buffer = n ? new char[n] : nullptr;
  length = n;
  return buffer;
}

std::string StringCopier::ToString() const {
  if (!buffer) return std::string();
  return std::string(buffer, strnlen(buffer, length));
}
