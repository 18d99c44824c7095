/*
 * Builds an exception's text from a message id and, for internal errors, adds the packed location
 * in readable form.
 */
#include "foundation/xerror.h"

#include <cstdio>

#include "foundation/resource_string.h"

namespace {
constexpr unsigned kInternalErrorText = 4262;
const char kUnknownErrorText[] = "Unknown error";
}  // namespace

// MakeLocation(48, 42, 182) becomes "[048.042.00182]", 15 characters plus the terminator, which
// fills the buffer exactly.
void FormatLocation(std::uint32_t code, char* buffer) {
  std::snprintf(buffer, kLocationTextSize, "[%03u.%03u.%05u]", LocationProduct(code), LocationModule(code),
                LocationLine(code));
}

XError::XError(std::uint32_t location, int id)
    : TXOwl(BuildMessage(location, id)), location_(location), messageId_(static_cast<std::int16_t>(id)) {}

XError::XError(std::uint32_t location, int id, const std::string& text)
    : TXOwl(text), location_(location), messageId_(static_cast<std::int16_t>(id)) {}

// Static because the constructor calls it to initialise the base class, before the members exist.
std::string XError::BuildMessage(std::uint32_t location, int id) {
  bool internal = (id == -1 || id == -2);
  std::string text = ResourceString(internal ? kInternalErrorText : static_cast<unsigned>(id));
  if (text.empty()) {
    text = kUnknownErrorText;
    // An id without text is treated as internal from here on, so that the location still
    // identifies the error.
    internal = true;
  }
  if (internal) {
    char where[kLocationTextSize];
    FormatLocation(location, where);
    text += ' ';
    text += where;
  }
  return text;
}

// Clone and Throw both copy as XError, so a derived class must override them to keep its own type.
std::unique_ptr<TXOwl> XError::Clone() const { return std::make_unique<XError>(*this); }

void XError::Throw() { throw *this; }
