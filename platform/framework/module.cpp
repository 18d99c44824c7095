/*
 * Pairs a name with a module handle, through which strings and functions are looked up, and frees
 * the handle only if this object loaded it.
 */
#include "platform/framework/module.h"

#include "platform/framework/txowl.h"

TModule::TModule(const char* name, bool shouldLoad) : name_(name ? name : "") {
  if (!shouldLoad) return;
  HINSTANCE h = ::LoadLibrary(name);
  // LoadLibrary's old convention reports errors as values up to 32, which also covers null.
  // Throwing here leaves nothing to free.
  if (reinterpret_cast<std::uintptr_t>(h) <= 32) throw TXInvalidModule();
  instance_ = h;
  owned_ = true;
}

TModule::TModule(const char* name, HINSTANCE instance) : name_(name ? name : ""), instance_(instance) {}

TModule::~TModule() {
  if (owned_) ::FreeLibrary(instance_);
}

int TModule::LoadString(UINT id, char* buffer, int size) const { return ::LoadString(instance_, id, buffer, size); }

std::string TModule::LoadString(UINT id) const {
  const char* text = FindStringResource(id);
  return text ? text : "";
}

FARPROC TModule::GetProcAddress(const char* name) const { return ::GetProcAddress(instance_, name); }

int TModule::Error(TXOwl& x, unsigned captionResId, unsigned) {
  // A zero caption id falls back to the module's name.
  std::string caption = captionResId ? LoadString(captionResId) : name_;
  ::MessageBox(nullptr, x.what(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
  return 0;
}
