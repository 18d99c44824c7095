// A resource named by number or by text, as the framework's constructors take it.
#pragma once

#include "platform/win/windows.h"

class TResId {
 public:
  TResId() = default;
  TResId(int id) : name_(MAKEINTRESOURCE(static_cast<WORD>(id))) {}
  TResId(LPCSTR name) : name_(name) {}
  operator LPCSTR() const { return name_; }
  bool IsInt() const { return IS_INTRESOURCE(name_); }
  explicit operator bool() const { return name_ != nullptr; }
  WORD Id() const { return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name_)); }

 private:
  LPCSTR name_ = nullptr;
};
