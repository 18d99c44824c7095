/*
 * Puts Yes/No questions in a message box, and lets a setting of 0 answer Yes without showing one.
 */
#include "foundation/confirm.h"

#include "foundation/message_box.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/win_message_box.h"

bool AskYesNo(const char* question) {
  // Without MB_DEFBUTTON2 the first button, Yes, is the default.
  UINT style = MB_YESNO | MB_ICONQUESTION | (GetIntParam(Setting::ConfirmDefaultAction) ? 0 : MB_DEFBUTTON2);
  // The question is shown as it is, never expanded as a format.
  return FormatMessageBox(style, 0, nullptr, "%s", question) == IDYES;
}

bool AskYesNoMsg(int messageId) { return AskYesNo(ResourceString(static_cast<unsigned>(messageId)).c_str()); }

bool ConfirmSetting(int id, const char* question) { return GetIntParam(id) == 0 || AskYesNo(question); }

bool ConfirmSettingMsg(int id, int messageId) {
  // The message text is loaded only when the question is really asked.
  return GetIntParam(id) == 0 || AskYesNoMsg(messageId);
}
