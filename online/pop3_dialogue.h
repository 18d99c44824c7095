// The POP3 dialogue of the mail-check connection (slot 2): the login with "USER" and "PASS",
// "STAT", "LIST", "UIDL" or the header scan with "TOP %u 1", then "RETR", "TOP %u %d" and
// "DELE" as the check chooses, and "QUIT". One connection serves one check.
#pragma once

#include <string>

class TaskMgrX;

class Pop3Dialogue {
 public:
  // The starter of check-mail tasks: the check begins with the greeting of its own connect.
  static void StartCheckMail(TaskMgrX& connection);
  static void SendNextPopCommand(TaskMgrX& connection);
  static void SendNextTop(TaskMgrX& connection);
  // Registers the starter and the state handlers; done once by a static initializer.
  static bool Register();
  // The user name of the account text: trimmed, up to its first at sign.
  static std::string UserName(const std::string& account);
};
