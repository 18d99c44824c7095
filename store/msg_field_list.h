// A list of header-field ids chosen by a setting's text, and the field lines it writes.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

class MsgFields;

class MsgFieldList {
 public:
  // A field whose line is written even when the message lacks it.
  static constexpr std::uint16_t kAlways = 0x8000;

  // Names separated by blanks and commas; "!" before a name marks it always written; names the
  // field table does not hold are skipped.
  explicit MsgFieldList(const char* text);
  const std::vector<std::uint16_t>& GetIds() const { return ids; }
  bool IsEmpty() const { return ids.empty(); }
  // The listed lines, then a blank line when any was written.
  void WriteFields(const MsgFields& fields, std::ostream& out) const;

 private:
  std::vector<std::uint16_t> ids;
};

// The four lists of the message window, built from the settings on first use.
struct FieldListStatics {
  MsgFieldList newsBase, mailBase, newsAll, mailAll;
  static const FieldListStatics& Get();
  // Drops the lists so that the next use reads the settings again (start-up, tests).
  static void Reset();
};
