/*
 * Holds a message's header values in one slot per field id and writes them as header lines. The
 * table drives the rest: names are looked up in it both ways, and StripFields takes a field's kind
 * and required mark from it. MsgFields owns its MsgFieldsX alone, so copies are independent. Ids
 * index the arrays unchecked and must be 0 to 43.
 */
#include "store/msg_fields.h"

// A row's index is its field id, so rows must stay in the order of HeaderFieldId, with the null
// rows holding places 37 and 39. A mask of 3 is mail and news together.
const std::array<HeaderField, kFieldCount> HeaderFieldTable = {{
    {"From", 3, 1},
    {"To", 1, 0},
    {"Cc", 1, 0},
    {"Bcc", 1, 0},
    {"Control", 2, 0},
    {"Newsgroups", 2, 1},
    {"Approved", 2, 0},
    {"Subject", 3, 1},
    {"Followup-To", 2, 0},
    {"Date", 3, 1},
    {"Distribution", 2, 0},
    {"Keywords", 3, 0},
    {"Summary", 2, 0},
    {"Sender", 3, 0},
    {"Organization", 3, 0},
    {"Reply-To", 3, 0},
    {"Lines", 2, 0},
    {"Expires", 2, 0},
    {"Message-Id", 3, 0},
    {"References", 3, 0},
    {"X-Newsreader", 3, 0},
    {"XRef", 2, 0},
    {"Received", 1, 0},
    {"X-Mailer", 1, 0},
    {"Mailer", 1, 0},
    {"X-Sender", 1, 0},
    {"Mime-Version", 3, 0},
    {"Content-Type", 3, 0},
    {"Status", 1, 0},
    {"Recipients", 4, 0},
    {"X-Notes-Intended-Recipients", 4, 0},
    {"X-Notes-Failure-Reason", 4, 0},
    {"X-Notes-Route-Servers", 4, 0},
    {"X-Notes-Form", 4, 0},
    {"X-Signature", 4, 0},
    {"X-Signature-File", 4, 0},
    {"X-Attachment", 4, 0},
    {nullptr, 0, 0},
    {"X-CC-Author-To", 4, 0},
    {nullptr, 0, 0},
    {"X-Folder", 4, 0},
    {"X-Field-Unknown", 4, 0},
    {"X-Field-Body", 4, 0},
    {"X-Field-EOF", 4, 0},
}};

namespace {

// The table's names are plain ASCII, so a case-insensitive match needs only ASCII case folding:
// no other byte folds onto an ASCII letter.
bool SameNameIgnoringCase(const char* a, const char* b) {
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
  for (; *a && *b; ++a, ++b)
    if (lower(static_cast<unsigned char>(*a)) != lower(static_cast<unsigned char>(*b))) return false;
  // Equal only when both names end together: "To" does not match "Topic".
  return *a == *b;
}

bool IsTrimmedEmpty(const std::string& value) { return value.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

const char* GetFieldName(int id) {
  const char* name = HeaderFieldTable[static_cast<std::size_t>(id)].name;
  return name ? name : "";
}

int FindFieldId(const char* name) {
  for (int id = 0; id < kFieldCount; ++id) {
    const char* fieldName = HeaderFieldTable[static_cast<std::size_t>(id)].name;
    // Unused rows have no name to compare.
    if (fieldName && SameNameIgnoringCase(fieldName, name)) return id;
  }
  return kFieldUnknown;
}

int IsFieldInMask(int id, int mask) { return (HeaderFieldTable[static_cast<std::size_t>(id)].mask & mask) != 0; }

int IsRequiredField(int id) { return HeaderFieldTable[static_cast<std::size_t>(id)].required; }

void WriteField(std::ostream& out, const char* name, const std::string& value) {
  out << name << ": " << value << "\r\n";
}

void WriteFieldById(std::ostream& out, int id, const std::string& value) { WriteField(out, GetFieldName(id), value); }

void MsgFieldsX::Write(std::ostream& out) const {
  for (int id = 0; id < kFieldCount; ++id)
    if (const auto& value = slots[static_cast<std::size_t>(id)]) WriteFieldById(out, id, *value);
}

MsgFields::MsgFields() : body_(std::make_unique<MsgFieldsX>()) {}

// Copies the values, not the pointer. Because the copy operations are declared there are no
// implicit moves, so body_ is never left null by a move.
MsgFields::MsgFields(const MsgFields& other) : body_(std::make_unique<MsgFieldsX>(*other.body_)) {}

MsgFields& MsgFields::operator=(const MsgFields& other) {
  if (this != &other) *body_ = *other.body_;
  return *this;
}

MsgFields::~MsgFields() = default;

void MsgFields::Clear() { body_ = std::make_unique<MsgFieldsX>(); }

void MsgFields::Set(int id, const std::string& text) { body_->slots[static_cast<std::size_t>(id)] = text; }

void MsgFields::Remove(int id) { body_->slots[static_cast<std::size_t>(id)].reset(); }

int MsgFields::Get(int id, std::string& out) const {
  const auto& value = body_->slots[static_cast<std::size_t>(id)];
  if (!value) return 0;
  out = *value;
  return 1;
}

int MsgFields::Has(int id) const { return body_->slots[static_cast<std::size_t>(id)].has_value(); }

int MsgFields::IsBlank(int id) const {
  const auto& value = body_->slots[static_cast<std::size_t>(id)];
  return !value || IsTrimmedEmpty(*value);
}

void MsgFields::Write(std::ostream& out) const { body_->Write(out); }

void MsgFields::WriteField(std::ostream& out, int id) const {
  const auto& value = body_->slots[static_cast<std::size_t>(id)];
  // An absent field gives its name and ": " with nothing after it, which MsgFieldList relies on
  // for its always-written fields.
  WriteFieldById(out, id, value ? *value : std::string());
}

// Being required saves only a blank field inside the mask. With kFieldNews, To is removed, a blank
// Keywords is removed and a blank Subject stays; with kFieldMail even Newsgroups goes, because its
// mask is 2.
void MsgFields::StripFields(int mask) {
  for (int id = 0; id < kFieldCount; ++id)
    if (!IsFieldInMask(id, mask) || (!IsRequiredField(id) && IsBlank(id))) Remove(id);
}
