// The compose window: an MDI child of the main frame, one per message being written, whose client
// is the news or mail form. A stored message never has two windows: the open ones are known by
// their outbox id.
#pragma once

#include "foundation/ptr.h"
#include "foundation/text_buf.h"
#include "platform/framework/mdi_child.h"
#include "platform/win/windows.h"
#include "store/msg_fields.h"

class DocMgr;
class MsgWinClient;
class TMDIClient;

class MsgWin : public TMDIChild {
 public:
  // The window takes the fields and the text; outboxId 0 is a message never stored.
  MsgWin(TMDIClient& parent, DocMgr& documents, DWORD outboxId, LONG outboxIndex, bool mail, Ptr<MsgFields> fields,
         Ptr<TextBuf> text);
  ~MsgWin() override;

  DWORD GetOutBoxId() const { return outboxId; }
  MsgWinClient& GetMsgClient() const { return *client; }

  // Asks the form's discard question when the message was changed.
  bool CanClose() override;
  void SetupWindow() override;
  void CleanupWindow() override;
  // One class per kind, for the news and the mail icon.
  const char* GetClassName() override;
  void GetWindowClass(WNDCLASS& wndClass) override;

 private:
  void FollowOutBoxId(DWORD id);

  MsgWinClient* client;
  DWORD outboxId;
  bool mail;
};

// Opens a compose window in the main frame's MDI client with the run's documents. For a stored
// message (outboxId not 0) whose window is open, that window is activated instead and the
// fields and text are dropped. Answers the window, or null when there is no main frame.
MsgWin* OpenMsgWin(DWORD outboxId, LONG outboxIndex, bool mail, Ptr<MsgFields> fields, Ptr<TextBuf> text);
// A message never stored: new messages, follow-ups, replies, forwards and cancels.
MsgWin* OpenNewMsgWin(bool mail, Ptr<MsgFields> fields, Ptr<TextBuf> text);
// The same in a given MDI client with given documents.
MsgWin* OpenMsgWinIn(TMDIClient& client, DocMgr& documents, DWORD outboxId, LONG outboxIndex, bool mail,
                     Ptr<MsgFields> fields, Ptr<TextBuf> text);

// Whether a compose window is open on the stored message (the outbox leaves it alone then).
bool IsMsgWinOpen(DWORD outboxId);
// The open window of a stored message, or null.
MsgWin* FindMsgWin(DWORD outboxId);
