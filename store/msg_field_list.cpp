/*
 * Turns setting text into field ids, then uses those ids to choose which header lines of a message
 * are written. The order and duplicates of the text are kept, so lines come out in that order.
 */
#include "store/msg_field_list.h"

#include <memory>
#include <ostream>
#include <string>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "store/msg_fields.h"

MsgFieldList::MsgFieldList(const char* text) {
  const std::string all = text ? text : "";
  std::size_t at = 0;
  while (at < all.size()) {
    const std::size_t end = all.find_first_of(" ,", at);
    std::string token = all.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? all.size() : end + 1;
    // Two separators in a row, as in "To, Cc", give an empty token.
    if (token.empty()) continue;
    // Ids stay below 44, so bit 15 is free for the mark: "From,!Date" gives 0x0000 and 0x8009.
    std::uint16_t always = 0;
    if (token[0] == '!') {
      always = kAlways;
      token.erase(0, 1);
    }
    const int id = FindFieldId(token.c_str());
    if (id != kFieldUnknown) ids.push_back(static_cast<std::uint16_t>(id | always));
  }
}

void MsgFieldList::WriteFields(const MsgFields& fields, std::ostream& out) const {
  bool written = false;
  for (std::uint16_t entry : ids) {
    const int id = entry & ~kAlways;
    if (!(entry & kAlways) && !fields.Has(id)) continue;
    fields.WriteField(out, id);
    written = true;
  }
  if (written) out << "\r\n";
}

namespace {

std::unique_ptr<FieldListStatics>& Lists() {
  static std::unique_ptr<FieldListStatics> lists;
  return lists;
}

}  // namespace

const FieldListStatics& FieldListStatics::Get() {
  if (!Lists())
    Lists().reset(new FieldListStatics{
        MsgFieldList(GetStringParam(Setting::ArticleNewsBaseFields)),
        MsgFieldList(GetStringParam(Setting::ArticleMailBaseFields)),
        MsgFieldList(GetStringParam(Setting::ArticleNewsAllFields)),
        MsgFieldList(GetStringParam(Setting::ArticleMailAllFields)),
    });
  // The reference is good until Reset, which deletes the lists.
  return *Lists();
}

void FieldListStatics::Reset() { Lists().reset(); }
