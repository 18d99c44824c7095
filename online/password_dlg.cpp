/*
 * Prompts for a server password and, if asked to, saves it through the settings that the
 * descriptor names.
 */
#include "online/password_dlg.h"

#include "foundation/resource_string.h"
#include "foundation/settings.h"
#include "toolkit/dialog_helpers.h"

namespace {

constexpr int kPasswordTemplate = 20618;
constexpr int kPasswordText = 101;
constexpr int kRememberBox = 102;

}  // namespace

PasswordDlg::PasswordDlg(TWindow* parent, const PasswordDescriptor& descriptor)
    : FDialog(parent, kPasswordTemplate), descriptor(descriptor) {
  SetCaption(ResourceString(descriptor.captionId).c_str());
}

bool PasswordDlg::CanClose() {
  // The base class decides first, so a refused close neither takes the text nor saves it. An
  // unchecked box leaves previously saved settings as they are.
  if (!FDialog::CanClose()) return false;
  password = GetDlgItemString(HWindow, kPasswordText);
  if (IsDlgItemChecked(HWindow, kRememberBox)) {
    SetIntParam(descriptor.saveFlagSetting, 1);
    SetScrambledParam(descriptor.passwordSetting, password.c_str());
    // Written now rather than at exit, so that a crash does not lose it.
    FlushSettings();
  }
  return true;
}
