/*
 * Holds a mail rule, tests it against a message's fields, and converts it to and from a list-box
 * line with a packed value. The value carries the lengths and flags needed to cut the line apart
 * again, so formatting and parsing must keep the same layout.
 */
#include "online/mail_filter.h"

#include <algorithm>

#include "foundation/resource_string.h"
#include "foundation/string_finder.h"
#include "online/mail_router.h"
#include "platform/win/win_string.h"

namespace {

constexpr unsigned kAllOtherMessages = 4894;
constexpr unsigned kUnknownFolder = 4895;
// ": " between field and text, " -> " before the folder.
constexpr std::size_t kSeparatorsLength = 6;

}  // namespace

MailFilter::MailFilter(int fieldId) : fieldId(fieldId) {}

MailFilter::MailFilter(const MailRouter& router, int fieldId, const std::string& matchText, bool matchCase,
                       bool wholeField, const std::string& folderName)
    : fieldId(fieldId),
      matchText(matchText),
      matchCase(matchCase),
      wholeField(wholeField),
      folder(router.FolderIndex(folderName)) {}

MailFilter::MailFilter(const MailRouter& router, const std::string& folderName)
    : fieldId(kFieldUnknown), folder(router.FolderIndex(folderName)) {}

MailFilter::MailFilter(const MailRouter& router, const std::string& line, DWORD value)
    : fieldId(kFieldUnknown), matchCase((value & kItemMatchCase) != 0), wholeField((value & kItemWholeField) != 0) {
  // For the catch-all the low word is the offset of the folder name itself; for other rules it is
  // the length of the match text.
  std::size_t folderAt = LOWORD(value);
  if ((value & kItemCatchAll) == 0) {
    const std::size_t nameLength = std::min<std::size_t>(value >> 20, line.size());
    fieldId = FindFieldId(line.substr(0, nameLength).c_str());
    const std::size_t textLength = LOWORD(value);
    matchText = line.size() > nameLength + 2 ? line.substr(nameLength + 2, textLength) : std::string();
    // In "Subject: offer -> Work" the name has 7 characters and the text 5, so the folder starts
    // at 7 + 5 + 6 = 18.
    folderAt = nameLength + textLength + kSeparatorsLength;
  }
  // The bound keeps substr from throwing; a folder that is not looked up stays -1.
  if ((value & kItemFolderUnknown) == 0 && folderAt <= line.size()) folder = router.FolderIndex(line.substr(folderAt));
}

std::string MailFilter::FormatListItem(const MailRouter& router, DWORD& value) const {
  std::string folderName = router.FolderName(folder);
  // These bits move up by 16 at the end: 1, 2, 4 and 8 become the kItem flags, and the name length
  // lands at bit 20. With matching case, a 7-character name and a 5-character text the value is
  // 0x00710005.
  DWORD high = (matchCase ? 1u : 0u) | (wholeField ? 2u : 0u);
  if (folderName.empty()) {
    folderName = ResourceString(kUnknownFolder);
    // Marks the name as a placeholder, so that parsing does not look it up as a folder.
    high |= 8;
  }
  std::string line;
  if (IsCatchAll()) {
    line = ResourceString(kAllOtherMessages) + " -> ";
    value = static_cast<DWORD>(line.size() & 0xFFFF);
    line += folderName;
    high |= 4;
  } else {
    const std::string name = GetFieldName(fieldId);
    line = name + ": " + matchText + " -> " + folderName;
    value = static_cast<DWORD>(matchText.size() & 0xFFFF);
    high |= static_cast<DWORD>(name.size() & 0xFFF) << 4;
  }
  value |= high << 16;
  return line;
}

bool MailFilter::Matches(const MsgFields& fields) const {
  if (IsCatchAll()) return true;
  // Comes after the catch-all test: a catch-all matches even without a folder, any other rule
  // without one matches nothing.
  if (folder == -1) return false;
  std::string value;
  if (!fields.Get(fieldId, value)) return false;
  if (wholeField) return (matchCase ? lstrcmp(value.c_str(), matchText.c_str()) : lstrcmpi(value.c_str(), matchText.c_str())) == 0;
  // An empty text can equal a whole empty field, but it is not searched for inside one.
  if (matchText.empty()) return false;
  return StringFinder(matchText.c_str(), matchCase ? 1 : 0).Find(value.c_str(), nullptr) != 0;
}
