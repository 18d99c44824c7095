// Texts of the outbox, the transmit form, the SMTP dialogue and the signature dialogs.
#include <iterator>

#include "platform/win/resource_registry.h"

// Supplies the outbox questions, the signature labels and the sending errors. Texts 4731 and 4732
// are for a message that goes out both as mail and as a usenet post: Yes resends only the half not
// yet sent, No sends both again, so the answers must not be swapped. Texts 4798 and 4799 report
// line breaks because a line break ends an SMTP command, and one inside an address would split the
// command in two.
KOLVI_STRING_TABLE(kOutBoxStrings,
  {4435, "Select Signature File"},
  {4515, "Finished sending email message."},
  {4540, "[None]"},
  {4587, "Old Name: %.400s"},
  {4588, "Settings for %.400s"},
  {4589, "&Text (changes will be saved to the file):"},
  {4590, "&Text (file is read-only):"},
  {4591, "&Text"},
  {4729, "This email message has already been sent.\r\n\r\nSend it again?"},
  {4730, "This usenet message has already been sent.\r\n\r\nSend it again?"},
  {4731, "The usenet message has already been sent.\r\n\r\nResend just the email message?\r\n(Answer NO to send both "
         "again.)"},
  {4732, "The email message has already been sent.\r\n\r\nResend just the usenet message?\r\n(Answer NO to send both "
         "again.)"},
  {4754, "Name \"%.400s\" already exists.  Choose a different name."},
  {4755, "File name \"%.400s\" is invalid."},
  {4794, "Unable to open attachment file \"%.400s\"."},
  {4797, "This email message has no sender address.  Enter your email address in the settings or a From line in the "
         "message."},
  {4798, "An email address of this message contains a line break and cannot be sent."},
  {4799, "A command to the server would contain a line break and was not sent."},
)
