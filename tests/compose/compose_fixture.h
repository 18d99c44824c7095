// Compose windows in a real outbox: a fresh home, the outbox with recording task links, and an
// MDI frame with the application's MDI client as the main window.
#pragma once

#include <memory>
#include <string>

#include "compose/msg_win.h"
#include "compose/msg_win_client.h"
#include "platform/framework/application.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/mdi_client.h"
#include "tests/support/out_box_fixture.h"

// The task side of the outbox is recorded; which messages are open comes from the windows.
class ComposeLinks : public RecordingOutBoxLinks {
 public:
  bool IsMsgWinOpen(DWORD outboxId) override { return !hideOpenWindows && ::IsMsgWinOpen(outboxId); }
  void OpenMsgWin(DWORD outboxId, LONG index, bool mail, Ptr<MsgFields> fields, Ptr<TextBuf> text) override;
  DocMgr* documents = nullptr;
  // The outbox is told that no message is open.
  bool hideOpenWindows = false;
};

class ComposeFixture {
 public:
  ComposeFixture();
  ~ComposeFixture();

  // A window on the message, new when outboxId is 0.
  MsgWin* Open(bool mail, const MsgFields& fields, const std::string& body = "\r\n", DWORD outboxId = 0,
               LONG index = 0);
  // Runs the messages until the window is gone; false when it stays.
  bool WaitClosed(MsgWin* window);
  // Runs the waiting messages; true when the window is still there.
  bool StaysOpen(MsgWin* window);
  // The stored form of an outbox message.
  MsgFields Stored(LONG index, std::string* body = nullptr);
  OutBoxRec Record(LONG index);

  OutBoxFixture box;
  ComposeLinks links;
  TApplication app{"kolvi"};
  TMDIClient* client;
  TDecoratedMDIFrame* frame;
};

// The form's controls by id.
std::string Text(MsgWin* window, int id);
void Type(MsgWin* window, int id, const std::string& text);
void Click(MsgWin* window, int id);
