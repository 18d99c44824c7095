// The SMTP client dialogue of the mail connection (slot 1): "HELO" once per connection, then for
// every prepared part of every mail "MAIL From:", one "RCPT To:" per recipient, "DATA", the part
// in transmit form, and the server's acceptance. The connection stays open for the next mail.
#pragma once

#include <deque>
#include <iosfwd>
#include <string>

#include "online/task_mgr_x.h"

// What the dialogue asks of a send-mail task, beside the Task operations.
class SmtpTaskLink {
 public:
  virtual ~SmtpTaskLink() = default;
  // Binds the task to the connection and prepares the first part; false when there is nothing
  // to send.
  virtual bool Begin(TaskMgrX& connection) = 0;
  // After a part was accepted: prepares the next one; false, with the message released as sent,
  // when none is left.
  virtual bool NextMessage() = 0;
  // The envelope of the prepared part, taken from the front: the sender, then each recipient.
  virtual std::deque<std::string>& RecipientList() = 0;
  // The prepared part in transmit form, ending with its "." line, read from its start.
  virtual std::istream& PreparedMessage() = 0;
};

class SmtpDialogue {
 public:
  // The starter of send-mail tasks.
  static void StartSendMail(TaskMgrX& connection);
  // "MAIL From:" with the front address of the task's list.
  static void SendMailFrom(TaskMgrX& connection);
  // Registers the starter and the state handlers; done once by a static initializer.
  static bool Register();

  // The argument of a command, refused when it could end the command line early.
  static std::string CommandText(const char* format, const std::string& argument);
};
