/*
 * Collects envelope addresses by parsing address lists, with the parser handing its mailboxes to
 * HandleAddress. BuildEnvelope places the sender first and then the recipients of the three
 * destination fields, appending to whatever the list already holds.
 */
#include "store/recipient_list_builder.h"

#include "foundation/settings.h"
#include "foundation/setting_ids.h"
#include "foundation/xerror.h"
#include "store/adrs_parser.h"
#include "store/header_fold.h"
#include "store/msg_fields.h"

namespace {

constexpr std::uint32_t kLocNoSender = MakeLocation(kLocProductApp, 45, 1301);
constexpr std::uint32_t kLocBrokenAddress = MakeLocation(kLocProductApp, 45, 1302);
constexpr int kNoSenderMessage = 4797;
constexpr int kBrokenAddressMessage = 4798;

}  // namespace

void RecipientListBuilder::AddField(int fieldId, std::size_t limit) {
  std::string value;
  if (fields.Get(fieldId, value)) AddText(value, limit);
}

void RecipientListBuilder::AddText(const std::string& text, std::size_t limit) {
  // Counts afresh for each text, so a limit of 1 takes one mailbox from it and ignores the others.
  remaining = limit;
  ADRSParser parser;
  parser.Parse(text.c_str(), *this);
}

void RecipientListBuilder::HandleAddress(const char* localPart, const char* domain, const char*) {
  if (remaining == 0) return;
  --remaining;
  std::string route = MakeRouteAddress(localPart, domain);
  // Checked before the append, so a refused address never enters the list.
  if (HasLineBreak(route) || route.find('\0') != std::string::npos)
    throw XError(kLocBrokenAddress, kBrokenAddressMessage);
  list.push_back(std::move(route));
}

std::size_t BuildEnvelope(const MsgFields& fields, RecipientList& list) {
  RecipientListBuilder builder(fields, list);
  const std::size_t before = list.size();
  builder.AddField(kFieldFrom, 1);
  if (list.size() == before) builder.AddText(GetStringParam(Setting::ProfileEMailAddress), 1);
  if (list.size() == before) throw XError(kLocNoSender, kNoSenderMessage);
  for (int id : {kFieldTo, kFieldCc, kFieldBcc}) builder.AddField(id);
  // The sender is not counted: five entries added give 4.
  return list.size() - before - 1;
}
