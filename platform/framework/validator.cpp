/*
 * Checks text against a set of allowed bytes built from a short pattern. Valid ties the parts
 * together: it calls the virtual IsValid and, on refusal, the virtual Error.
 */
#include "platform/framework/validator.h"

#include "platform/framework/application.h"
#include "platform/win/dialog_texts.h"
#include "platform/win/windows.h"

void TValidator::Error() {}

bool TValidator::IsValidInput(char*, bool) { return true; }

bool TValidator::IsValid(const char*) { return true; }

bool TValidator::Valid(const char* text) {
  if (IsValid(text)) return true;
  Error();
  return false;
}

TCharSet::TCharSet(const char* chars) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(chars); p && *p; ++p) {
    // A dash makes a range only with a character on both sides: ".0-9" sets the dot and ten
    // digits, while the dash in "a-" is itself a member. The counter is wider than a byte, so a
    // range ending at 255 also stops.
    if (p[1] == '-' && p[2]) {
      for (unsigned c = p[0]; c <= p[2]; ++c) bits_.set(c);
      p += 2;
    } else {
      bits_.set(*p);
    }
  }
}

TFilterValidator::TFilterValidator(const TCharSet& validChars) : ValidChars(validChars) {}

bool TFilterValidator::IsValidInput(char* text, bool) {
  // A null or empty text passes, as there is no byte to refuse.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p && *p; ++p)
    if (!ValidChars.Has(*p)) return false;
  return true;
}

// The cast holds because this IsValidInput only reads the text.
bool TFilterValidator::IsValid(const char* text) { return IsValidInput(const_cast<char*>(text), false); }

void TFilterValidator::Error() {
  TApplication* app = GetApplicationObject();
  std::string caption = app ? app->GetDisplayName() : std::string();
  ::MessageBox(::GetActiveWindow(), DialogText(IDS_VALNOTINSET).c_str(), caption.c_str(), MB_ICONEXCLAMATION | MB_OK);
}
