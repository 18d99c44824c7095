// The framework's exception type; the program's own errors derive from it.
#pragma once

#include <exception>
#include <memory>
#include <string>

class TXOwl : public std::exception {
 public:
  TXOwl(const std::string& message, unsigned resId = 0) : message_(message), resId_(resId) {}
  ~TXOwl() override = default;

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const { return message_; }
  unsigned ResId() const { return resId_; }

  virtual std::unique_ptr<TXOwl> Clone() const { return std::make_unique<TXOwl>(*this); }
  [[noreturn]] virtual void Throw() { throw *this; }

 private:
  std::string message_;
  unsigned resId_;
};
