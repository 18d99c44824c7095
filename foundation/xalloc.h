// The allocation-failure exception of the run-time library, with a text that names the request.
#pragma once

#include <cstddef>
#include <new>
#include <string>
#include <utility>

class xalloc : public std::bad_alloc {
 public:
  xalloc(std::string message, std::size_t requested) : message_(std::move(message)), requested_(requested) {}
  const char* what() const noexcept override { return message_.c_str(); }
  std::size_t requested() const { return requested_; }

 private:
  std::string message_;
  std::size_t requested_;
};
