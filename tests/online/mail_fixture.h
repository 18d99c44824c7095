// A mail check's surroundings for tests: the task manager, a group database with the folder
// Inbox, filters that file everything there, the mail manager set up on them, and a POP3
// account at 127.0.0.1 whose server a scripted peer plays.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "store/docmgr/doc_mgr.h"
#include "tests/online/task_mgr_fixture.h"
#include "tests/support/scripted_peer.h"

// A message as a POP3 server sends it, with its terminating dot line.
std::string TestMessage(int n, const std::string& extraHeader = {});

class MailFixture : public ::testing::Test, public TaskMgrFixture {
 protected:
  MailFixture();
  ~MailFixture() override;
  // The peer greets and takes USER user and PASS secret.
  static void Login(ScriptedPeer& peer);
  // An empty mailbox, then QUIT.
  static void EmptyMailbox(ScriptedPeer& peer);
  // The POP3 server at the peer, which is started.
  void UsePopServer(ScriptedPeer& peer);
  // Starts the program's SMTP server on a free port, on another when a program took that one
  // meanwhile (test runs share the machine); the port, 0 after a failure.
  std::uint16_t StartSmtpServerOnFreePort();
  // Runs one manual check to its end.
  void Check(ScriptedPeer& peer);
  bool WaitForCheckEnd();
  std::uint32_t InboxCount();
  std::string StoredText(long position);
  bool IsStoredAsMail(long position);
  std::string Uids();

  DocMgr docs;
};
