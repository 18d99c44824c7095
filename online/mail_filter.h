// One rule of the mail filters: a header field, a text to look for in it and the folder that
// takes the messages it matches. The catch-all rule (field id 41) takes every message.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/windows.h"
#include "store/msg_fields.h"

class MailRouter;

class MailFilter {
 public:
  // The bits of the high word of a list-box item value.
  static constexpr DWORD kItemMatchCase = 1u << 16;
  static constexpr DWORD kItemWholeField = 1u << 17;
  static constexpr DWORD kItemCatchAll = 1u << 18;
  static constexpr DWORD kItemFolderUnknown = 1u << 19;

  explicit MailFilter(int fieldId);
  MailFilter(const MailRouter& router, int fieldId, const std::string& matchText, bool matchCase, bool wholeField,
             const std::string& folderName);
  // The catch-all.
  MailFilter(const MailRouter& router, const std::string& folderName);
  // From a line of the filter list box and its item value.
  MailFilter(const MailRouter& router, const std::string& line, DWORD value);

  std::string FormatListItem(const MailRouter& router, DWORD& value) const;
  bool Matches(const MsgFields& fields) const;
  bool IsCatchAll() const { return fieldId == kFieldUnknown; }

  int fieldId;
  std::string matchText;
  bool matchCase = false;
  bool wholeField = false;
  LONG folder = -1;
};
