// Texts of the outbox, the transmit form and the signature dialogs.
#include <iterator>

#include "platform/win/resource_registry.h"

KOLVI_STRING_TABLE(kOutBoxStrings,
  {4515, "Finished sending email message."},
  {4729, "This email message has already been sent.\r\n\r\nSend it again?"},
  {4730, "This usenet message has already been sent.\r\n\r\nSend it again?"},
  {4731, "The usenet message has already been sent.\r\n\r\nResend just the email message?\r\n(Answer NO to send both "
         "again.)"},
  {4732, "The email message has already been sent.\r\n\r\nResend just the usenet message?\r\n(Answer NO to send both "
         "again.)"},
  {4794, "Unable to open attachment file \"%.400s\"."},
  {4797, "This email message has no sender address.  Enter your email address in the settings or a From line in the "
         "message."},
  {4798, "An email address of this message contains a line break and cannot be sent."},
  {4799, "A command to the server would contain a line break and was not sent."},
)
