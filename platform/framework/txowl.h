// The framework's exception type; the program's own errors derive from it.
#pragma once

#include <exception>
#include <memory>
#include <string>

class TXOwl : public std::exception {
 public:
  // The text of STRING resource resId (its number when no string has it).
  explicit TXOwl(unsigned resId);
  TXOwl(const std::string& message, unsigned resId = 0);
  ~TXOwl() override = default;

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const { return message_; }
  unsigned ResId() const { return resId_; }

  virtual std::unique_ptr<TXOwl> Clone() const;
  [[noreturn]] virtual void Throw();
  // Called when the exception reaches the application's error hook unhandled: answers the
  // application's decision (0 goes on).
  virtual int Unhandled(class TModule* app, unsigned promptResId);

 private:
  std::string message_;
  unsigned resId_;
};

// A module that could not be loaded.
class TXInvalidModule : public TXOwl {
 public:
  TXInvalidModule();
  std::unique_ptr<TXOwl> Clone() const override;
  [[noreturn]] void Throw() override;
};

// Framework resource ids.
constexpr unsigned IDS_INVALIDMODULE = 32760;
constexpr unsigned IDS_UNHANDLEDXMSG = 32761;
