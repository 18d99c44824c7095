// Texts of the POP3 mail check, the mail filters, the mail manager and the local SMTP server.
#include <iterator>

#include "platform/win/resource_registry.h"

// Supplies the texts for checking, filtering and receiving mail. The result of a check has three
// forms: 5 new messages use 4902, 1 uses 4903, which still expects the number, and 0 uses 4904,
// which takes no argument. Text 4906 is bracketed and set off by line breaks so that it stands
// apart within a message. Text 4919 takes the port as unsigned, then the reason as a string.
KOLVI_STRING_TABLE(kMailStrings,
  {4878, "Filing"},
  {4881, "Checks for inbound email"},
  {4883, "You must use the Inbound Email dialog to configure your POP account before you can perform this operation."},
  {4885, "Add Email Filter"},
  {4886, "Edit Email Filter"},
  {4890, "System Profile"},
  {4891, "Checking for Mail"},
  {4892, "Unable to write email filter file %s (%s)."},
  {4894, "[All other messages]"},
  {4895, "[Unknown]"},
  {4898, "Logging into POP server."},
  {4899, "Checking for new email messages."},
  {4900, "Retrieving email message %u of %u."},
  {4902, "You have %u new email messages."},
  {4903, "You have %u new email message."},
  {4904, "You have no new email."},
  {4906, "\r\n[The rest of this message was skipped.]\r\n"},
  {4908, "Receiving email message from %s (%lu lines)."},
  {4909, "Finished receiving email message."},
  {4910, "Receiving email message."},
  {4916, "Scanning for new email messages."},
  {4919, "The local email server cannot listen on port %u: %s  Change the SMTP server port in the Servers settings "
         "(SMTPServerPort) to a free port above 1023, or receive email with POP3."},
)
