/*
 * Converts between the field's text and a 32-bit number. SetValue forces its argument into the
 * range, while GetValue returns what was typed, even outside it, so that ValidateText can refuse
 * it.
 */
#include "toolkit/num_edit.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "foundation/message_box.h"
#include "platform/win/win_message_box.h"

namespace {

constexpr UINT kValueNotInRange = 4911;

}  // namespace

NumEdit::NumEdit(TWindow* parent, int resourceId, bool required, LONG minimum, LONG maximum, UINT textLimit,
                 TModule* module)
    : FEdit(parent, resourceId, required, false, textLimit, module), minimum(minimum), maximum(maximum) {}

void NumEdit::SetValue(LONG value) {
  LONG x = value > maximum ? maximum : value;
  if (x < minimum) x = minimum;
  SetText(std::to_string(x).c_str());
}

LONG NumEdit::ReadValue(const char* text) {
  // Unsigned characters keep isdigit defined for codes above 127.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  std::int64_t value = 0;
  for (; std::isdigit(*p); ++p) {
    value = value * 10 + (*p - '0');
    // Stopping here prevents 64-bit overflow however many digits follow. The limit is 2147483648
    // and not one less, so that -2147483648 is still read exactly.
    if (value > std::int64_t{INT32_MAX} + 1) break;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<LONG>(value);
}

LONG NumEdit::GetValue() const { return ReadValue(GetText().c_str()); }

bool NumEdit::ValidateText() {
  if (!IsWindowEnabled()) return true;
  const LONG v = GetValue();
  // Text without digits reads as 0 and is judged as that number.
  if (v >= minimum && v <= maximum) return true;
  ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kValueNotInRange, static_cast<long>(minimum),
                     static_cast<long>(maximum));
  return false;
}
