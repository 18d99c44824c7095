// The SMTP envelope of an outgoing e-mail: the sender's angle-bracketed address first, then one
// entry per recipient mailbox of To, Cc and Bcc.
#pragma once

#include <deque>
#include <string>

#include "store/address_handler.h"

class MsgFields;

using RecipientList = std::deque<std::string>;

// Appends the route address of every mailbox of a field's address list.
class RecipientListBuilder : public AddressHandler {
 public:
  RecipientListBuilder(const MsgFields& fields, RecipientList& list) : fields(fields), list(list) {}

  // Mailboxes delivered before a parse error still count. At most `limit` are taken.
  void AddField(int fieldId, std::size_t limit = std::string::npos);
  // The same for a text that is not a field of the message.
  void AddText(const std::string& text, std::size_t limit = std::string::npos);
  void HandleAddress(const char* localPart, const char* domain, const char* phrase) override;

 private:
  const MsgFields& fields;
  RecipientList& list;
  std::size_t remaining = 0;
};

// The sender is the first mailbox of From, else of the user's e-mail address setting; throws
// when there is neither, or when an address would carry a line break into a command. Returns
// the number of recipients after the sender.
std::size_t BuildEnvelope(const MsgFields& fields, RecipientList& list);
