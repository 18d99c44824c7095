// An owned scratch buffer of bytes with its size, for platform calls that fill a caller's
// buffer (window texts, list items).
#pragma once

#include <cstdint>
#include <string>

class StringCopier {
 public:
  // Uninitialised bytes; no buffer for 0.
  explicit StringCopier(std::uint16_t size = 0);
  // A writable copy of the text including its terminator.
  explicit StringCopier(const char* text);
  StringCopier(const StringCopier& other);
  StringCopier& operator=(const StringCopier& other) { return Assign(other); }
  ~StringCopier();

  StringCopier& Assign(const StringCopier& other);
  char* Resize(std::uint16_t n);
  // The text up to its terminator, or up to the buffer's end when it holds none; empty
  // without a buffer.
  std::string ToString() const;

  char* Buffer() const { return buffer; }
  std::uint16_t Length() const { return length; }

 private:
  std::uint16_t length = 0;
  char* buffer = nullptr;
};
