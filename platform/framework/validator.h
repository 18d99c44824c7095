// Validators of edit controls: they judge every character typed (IsValidInput) and the whole
// text when the dialog closes (IsValid); Error tells the user why a text was refused.
#pragma once

#include <bitset>
#include <string>

class TValidator {
 public:
  TValidator() = default;
  virtual ~TValidator() = default;
  // Shows why the text was refused; the base shows nothing.
  virtual void Error();
  // Whether the text, as it would be after a key, may stand while typing.
  virtual bool IsValidInput(char* text, bool suppressFill);
  virtual bool IsValid(const char* text);
  // IsValid, with Error when it refuses.
  bool Valid(const char* text);
};

// A set of bytes written as its members and ranges, as in ".0-9" or "A-Za-z_".
class TCharSet {
 public:
  TCharSet() = default;
  explicit TCharSet(const char* chars);
  bool Has(unsigned char c) const { return bits_[c]; }

 private:
  std::bitset<256> bits_;
};

// Accepts text made only of the set's characters.
class TFilterValidator : public TValidator {
 public:
  explicit TFilterValidator(const TCharSet& validChars);
  void Error() override;
  bool IsValidInput(char* text, bool suppressFill) override;
  bool IsValid(const char* text) override;

 protected:
  TCharSet ValidChars;
};
