/*
 * Turns margins into text and back in whole hundredths, without floating point, and limits what
 * can be typed. MarginEdit shows and reads its value through FormatMargin and ReadMargin; its
 * validator checks the characters first and then the range, using the same ReadMargin, so the
 * checked value is the one read.
 */
#include "compose/margin_edit.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "foundation/message_box.h"

namespace {

constexpr UINT kMarginRange = 4751;
// Five characters and the terminating zero.
constexpr UINT kTextLimit = 6;

// The cast is needed because isdigit is undefined for negative char values.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string FormatMargin(unsigned hundredths) {
  char text[32];
  std::snprintf(text, sizeof text, "%u.%02u", hundredths / 100, hundredths % 100);
  return text;
}

unsigned ReadMargin(const char* text) {
  unsigned whole = 0;
  const char* p = text;
  // Saturates instead of wrapping, so that a long run of digits never reads as a small margin.
  for (; IsDigit(*p); ++p)
    if (whole <= MarginValidator::kMaxMargin) whole = whole * 10 + static_cast<unsigned>(*p - '0');
  unsigned fraction = 0;
  // A point with no digit after it adds nothing: "5." reads as 500.
  if (const char* point = std::strchr(text, '.'); point && IsDigit(point[1]))
    fraction = IsDigit(point[2]) ? static_cast<unsigned>((point[1] - '0') * 10 + (point[2] - '0'))
                                 : static_cast<unsigned>((point[1] - '0') * 10);
  // The whole part stops growing at 100009 at the latest, so the product is at most 10000900 and
  // cannot wrap. "12345678" stops at 12345 and gives 1234500, well above kMaxMargin.
  return whole * 100 + fraction;
}

MarginValidator::MarginValidator() : TFilterValidator(TCharSet(".0-9")) {}

bool MarginValidator::IsValid(const char* text) { return TFilterValidator::IsValid(text) && ReadMargin(text) <= kMaxMargin; }

void MarginValidator::Error() { ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kMarginRange); }

MarginEdit::MarginEdit(TWindow* parent, int resourceId) : FEdit(parent, resourceId, false, false, kTextLimit) {
  SetValidator(new MarginValidator);
}

void MarginEdit::SetMargin(unsigned hundredths) { SetText(FormatMargin(hundredths).c_str()); }

unsigned MarginEdit::GetMargin() const { return ReadMargin(GetText().c_str()); }
