// A message's header fields by field id, and the table of the 44 ids with their names, the kinds
// of message each belongs to and whether a blank value is still transmitted.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

enum HeaderFieldId {
  kFieldFrom = 0,
  kFieldTo = 1,
  kFieldCc = 2,
  kFieldBcc = 3,
  kFieldControl = 4,
  kFieldNewsgroups = 5,
  kFieldApproved = 6,
  kFieldSubject = 7,
  kFieldFollowupTo = 8,
  kFieldDate = 9,
  kFieldDistribution = 10,
  kFieldKeywords = 11,
  kFieldSummary = 12,
  kFieldSender = 13,
  kFieldOrganization = 14,
  kFieldReplyTo = 15,
  kFieldLines = 16,
  kFieldExpires = 17,
  kFieldMessageId = 18,
  kFieldReferences = 19,
  kFieldXNewsreader = 20,
  kFieldXRef = 21,
  kFieldReceived = 22,
  kFieldXMailer = 23,
  kFieldMailer = 24,
  kFieldXSender = 25,
  kFieldMimeVersion = 26,
  kFieldContentType = 27,
  kFieldStatus = 28,
  kFieldRecipients = 29,
  kFieldXNotesIntendedRecipients = 30,
  kFieldXNotesFailureReason = 31,
  kFieldXNotesRouteServers = 32,
  kFieldXNotesForm = 33,
  kFieldXSignature = 34,
  kFieldXSignatureFile = 35,
  kFieldXAttachment = 36,
  kFieldXCCAuthorTo = 38,
  kFieldXFolder = 40,
  kFieldUnknown = 41,  // the reader's id for a name not in the table
  kFieldBody = 42,     // the reader reached the blank line before the body
  kFieldEOF = 43,      // the reader's input ended
  kFieldCount = 44,
};

// Field kinds.
constexpr std::uint16_t kFieldMail = 1;
constexpr std::uint16_t kFieldNews = 2;
constexpr std::uint16_t kFieldInternal = 4;  // kept in the program's own stored forms only

struct HeaderField {
  const char* name;  // null for the unused ids 37 and 39
  std::uint16_t mask;
  std::uint16_t required;  // kept in a transmitted message even when blank
};

extern const std::array<HeaderField, kFieldCount> HeaderFieldTable;

// "" for the unused ids.
const char* GetFieldName(int id);
// The id whose name equals `name` without regard to case, searched over the whole table
// (pseudo and internal names too); kFieldUnknown when none does.
int FindFieldId(const char* name);
int IsFieldInMask(int id, int mask);
int IsRequiredField(int id);

// One header line: the name, ": ", the value and "\r\n".
void WriteField(std::ostream& out, const char* name, const std::string& value);
void WriteFieldById(std::ostream& out, int id, const std::string& value);

// One optional value per field id.
class MsgFieldsX {
 public:
  std::array<std::optional<std::string>, kFieldCount> slots;
  // Every present field in ascending id order; a value holding "\r\n" is written unchanged, so
  // its continuation lines follow it.
  void Write(std::ostream& out) const;
};

// An absent field and a present empty one are different states: Get and Has tell them apart,
// IsBlank does not. Ids are 0-43.
class MsgFields {
 public:
  MsgFields();
  MsgFields(const MsgFields& other);
  MsgFields& operator=(const MsgFields& other);
  ~MsgFields();

  void Clear();
  void Set(int id, const std::string& text);
  void Remove(int id);
  // Copies a present value into out and answers 1; answers 0 and leaves out alone otherwise.
  int Get(int id, std::string& out) const;
  int Has(int id) const;
  // Absent, or empty after cutting blanks, tabs, CRs and LFs at both ends.
  int IsBlank(int id) const;
  // The header text form; no blank line after it.
  void Write(std::ostream& out) const;
  // One header line; an absent field is written with an empty value.
  void WriteField(std::ostream& out, int id) const;
  // Removes every field outside the mask, and every blank field that is not required.
  void StripFields(int mask);

 private:
  std::unique_ptr<MsgFieldsX> body_;
};
