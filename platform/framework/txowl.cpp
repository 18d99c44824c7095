/*
 * Gives the framework's errors their text and lets them be copied and rethrown through a base
 * reference.
 */
#include "platform/framework/txowl.h"

#include "platform/framework/module.h"
#include "platform/win/windows.h"

namespace {
std::string ResourceText(unsigned resId) {
  const char* text = FindStringResource(resId);
  return text ? text : std::to_string(resId);
}
}  // namespace

TXOwl::TXOwl(unsigned resId) : message_(ResourceText(resId)), resId_(resId) {}
TXOwl::TXOwl(const std::string& message, unsigned resId) : message_(message), resId_(resId) {}

// Copy and throw use the static type of *this, so a derived class needs its own Clone and Throw;
// otherwise only its TXOwl part would survive.
std::unique_ptr<TXOwl> TXOwl::Clone() const { return std::make_unique<TXOwl>(*this); }
void TXOwl::Throw() { throw *this; }

int TXOwl::Unhandled(TModule* app, unsigned promptResId) {
  return app ? app->Error(*this, 0, promptResId) : 0;
}

TXInvalidModule::TXInvalidModule() : TXOwl(IDS_INVALIDMODULE) {}
std::unique_ptr<TXOwl> TXInvalidModule::Clone() const { return std::make_unique<TXInvalidModule>(*this); }
void TXInvalidModule::Throw() { throw *this; }
