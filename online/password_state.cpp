/*
 * Supplies a server password from memory, then from the saved setting, then from the dialog, and
 * keeps it until it is forgotten.
 */
#include "online/password_state.h"

#include "foundation/set_n.h"
#include "foundation/settings.h"

bool PasswordState::Get(ConnectionDialogs* dialogs, std::string& password) {
  if (!known_) {
    if (GetIntParam(descriptor_.saveFlagSetting) != 0) {
      password_ = GetScrambledParam(descriptor_.passwordSetting);
      known_ = true;
    } else {
      std::string typed;
      if (dialogs && dialogs->RunPasswordDlg(descriptor_, typed)) {
        password_ = typed;
        known_ = true;
      }
    }
  }
  // The caller's string is overwritten even on failure, so it cannot keep an older password.
  password = known_ ? password_ : std::string();
  return known_;
}

void PasswordState::ForgetIfChanged(const SetN& ids) {
  if (ids.Test(descriptor_.saveFlagSetting) || ids.Test(descriptor_.passwordSetting) || ids.Test(descriptor_.userSetting))
    Forget();
}
