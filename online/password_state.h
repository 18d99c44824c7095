// A server password asked at most once per run (or never, when the user saved it) and forgotten
// when the login is refused or one of the account's settings changes.
#pragma once

#include <string>

#include "online/connection_dialogs.h"

class SetN;

class PasswordState {
 public:
  explicit PasswordState(const PasswordDescriptor& descriptor) : descriptor_(descriptor) {}

  // True when a password is known: the one of this run, else the saved one when the save flag
  // is on, else the one typed into the password dialog. A cancelled (or missing) dialog gives
  // false and an empty text, and the next call asks again.
  bool Get(ConnectionDialogs* dialogs, std::string& password);
  void Forget() { known_ = false; }
  // Forgets when the save flag, the password or the user setting is among the ids.
  void ForgetIfChanged(const SetN& ids);

  bool IsKnown() const { return known_; }
  const PasswordDescriptor& Descriptor() const { return descriptor_; }

 private:
  PasswordDescriptor descriptor_;
  std::string password_;
  bool known_ = false;
};
