// The page setup's margin edits: margins are hundredths of an inch, shown as inches with two
// decimals ("0.75") and read back from what the user typed ("1.5", ".25").
#pragma once

#include <string>

#include "platform/framework/validator.h"
#include "toolkit/f_edit.h"

// "%u.%02u": 75 gives "0.75".
std::string FormatMargin(unsigned hundredths);
// The whole inches before the first point, and after it one digit as tenths or two as
// hundredths (further digits are ignored): "1" 100, "1.5" 150, ".25" 25, "1.255" 125.
unsigned ReadMargin(const char* text);

// Points and digits only, and at most 100 inches.
class MarginValidator : public TFilterValidator {
 public:
  static constexpr unsigned kMaxMargin = 10000;
  MarginValidator();
  bool IsValid(const char* text) override;
  void Error() override;
};

class MarginEdit : public FEdit {
 public:
  MarginEdit(TWindow* parent, int resourceId);
  void SetMargin(unsigned hundredths);
  unsigned GetMargin() const;
};
