// The framework's exception: a message text and the resource id it came from (0 when none).
// Derived exceptions copy and rethrow themselves through the two virtual operations, so a
// handler that keeps an exception for later can raise it again as its own type.
#pragma once

#include <exception>
#include <string>
#include <utility>

class TXOwl : public std::exception {
 public:
  explicit TXOwl(std::string message, unsigned resId = 0) : message_(std::move(message)), resId_(resId) {}
  ~TXOwl() override = default;

  virtual TXOwl* Clone() const { return new TXOwl(*this); }
  virtual void Throw() { throw *this; }

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const { return message_; }
  unsigned ResId() const { return resId_; }

 private:
  std::string message_;
  unsigned resId_;
};
