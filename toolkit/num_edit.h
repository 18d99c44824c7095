// An edit field for a whole number within a range: values set are clamped into it, and a value
// outside it keeps the dialog from closing with message 4911 (a disabled field is never judged).
#pragma once

#include "toolkit/f_edit.h"

class NumEdit : public FEdit {
 public:
  NumEdit(TWindow* parent, int resourceId, bool required, LONG minimum, LONG maximum, UINT textLimit = 0,
          TModule* module = nullptr);

  void SetValue(LONG value);
  // Blanks skipped, an optional sign, the digits up to the first other character; 0 without any.
  LONG GetValue() const;
  bool ValidateText() override;

  // The text read as GetValue reads it; a number beyond 32 bits stops at the nearest bound.
  static LONG ReadValue(const char* text);

 private:
  LONG minimum;
  LONG maximum;
};
