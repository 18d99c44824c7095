/*
 * Reads the purge settings and, when they want a confirmation, puts the matching question to the
 * user.
 */
#include "store/purge_on_exit.h"

#include "foundation/message_box.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/win_message_box.h"

namespace {
constexpr unsigned kMsgPurgeAndCompact = 4710;
constexpr unsigned kMsgPurge = 4711;
constexpr unsigned kMsgCompact = 4712;
}  // namespace

int AskPurgeOnExit(bool& purge, bool& compact) {
  purge = GetIntParam(Setting::PurgingPurgeOnExit) != 0;
  compact = GetIntParam(Setting::PurgingCompressOnExit) != 0;
  // Both flags are already set, so the caller gets them whatever the answer; with neither on there
  // is nothing to ask.
  if (!purge && !compact) return IDNO;
  if (GetIntParam(Setting::PurgingConfirmPurgeOnExit) == 0) return IDYES;
  unsigned question = purge && compact ? kMsgPurgeAndCompact : purge ? kMsgPurge : kMsgCompact;
  return ResourceMessageBox(MB_YESNOCANCEL | MB_ICONQUESTION, 0, 0, question);
}

bool IsPurgeOnNewHeaders() { return GetIntParam(Setting::PurgingPurgeOnNewHeaders) != 0; }
