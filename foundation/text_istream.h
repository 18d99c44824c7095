// An input stream over text held elsewhere, read in place without a copy.
#pragma once

#include <istream>
#include <streambuf>
#include <string_view>

class TextIStream : public std::istream {
 public:
  explicit TextIStream(std::string_view text) : std::istream(&buffer_), buffer_(text) {}

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(std::string_view text) {
      char* begin = const_cast<char*>(text.data());
      setg(begin, begin, begin + text.size());
    }
  };
  Buffer buffer_;
};
