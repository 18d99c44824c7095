// A module of the framework: a name and a module handle, with its resources and functions.
#pragma once

#include <string>

#include "platform/win/windows.h"

class TXOwl;

class TModule {
 public:
  // Loads the named module when asked to; a failed load throws TXInvalidModule.
  TModule(const char* name, bool shouldLoad);
  // A module for a handle that someone else loaded.
  TModule(const char* name, HINSTANCE instance);
  virtual ~TModule();
  TModule(const TModule&) = delete;
  TModule& operator=(const TModule&) = delete;

  const char* GetName() const { return name_.c_str(); }
  void SetName(const char* name) { name_ = name ? name : ""; }
  HINSTANCE GetInstance() const { return instance_; }
  operator HINSTANCE() const { return instance_; }

  int LoadString(UINT id, char* buffer, int size) const;
  std::string LoadString(UINT id) const;
  FARPROC GetProcAddress(const char* name) const;

  // The error hook: shows the exception and answers 0 to let the message loop go on; any other
  // answer ends the program with it as the exit code.
  virtual int Error(TXOwl& x, unsigned captionResId, unsigned promptResId = 0);

 private:
  std::string name_;
  HINSTANCE instance_ = nullptr;
  bool owned_ = false;
};
