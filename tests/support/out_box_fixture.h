// An outbox in a fresh home directory, with a stand-in for the task manager and the compose
// windows that records what the outbox asks of them.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "store/docmgr/doc_mgr.h"
#include "store/msg_fields.h"
#include "store/out_box.h"
#include "store/out_box_links.h"
#include "store/out_box_view.h"
#include "tests/support/ini_fixture.h"

class RecordingOutBoxLinks : public OutBoxLinks {
 public:
  bool CheckMailServerSet() override {
    calls.push_back("check mail");
    return mailServerSet;
  }
  bool CheckNewsServerSet() override {
    calls.push_back("check news");
    return newsServerSet;
  }
  bool QueueSendMailTask(LONG index) override {
    calls.push_back("mail " + std::to_string(index));
    return true;
  }
  bool QueuePostArticleTask(LONG index) override {
    calls.push_back("post " + std::to_string(index));
    return true;
  }
  bool IsMsgWinOpen(DWORD outboxId) override { return openIds.count(outboxId) != 0; }
  void OpenMsgWin(DWORD outboxId, LONG index, bool mail, Ptr<MsgFields>, Ptr<TextBuf>) override {
    calls.push_back("open " + std::to_string(outboxId) + " " + std::to_string(index) + (mail ? " mail" : " news"));
  }

  bool mailServerSet = true;
  bool newsServerSet = true;
  std::set<DWORD> openIds;
  std::vector<std::string> calls;
};

class OutBoxFixture {
 public:
  OutBoxFixture();
  ~OutBoxFixture();

  OutBox& Box() { return *view->GetOutBox(); }
  // Stores a new message; its index is returned.
  LONG Store(bool mail, bool hasMailPart, int command, const MsgFields& fields, const std::string& body);
  // Drops the view, which closes the document.
  void Close() { view.reset(); }
  void Reopen() { view = std::make_unique<OutBoxView>(manager); }
  std::string HomeFile(const char* name) const { return ini.Dir().File(name); }

  IniFixture ini;
  DocMgr manager;
  RecordingOutBoxLinks links;
  std::unique_ptr<OutBoxView> view;
};

// Stores a new message in the outbox as a compose window does; its index is returned.
LONG StoreOutBoxMessage(OutBox& box, bool mail, bool hasMailPart, int command, const MsgFields& fields,
                        const std::string& body);

// From, To, Subject and any fields the caller adds.
MsgFields MailFields(const std::string& to = "Ann <ann@example.org>", const std::string& subject = "Hello");
MsgFields NewsFields(const std::string& newsgroups = "kolvi.test", const std::string& subject = "Hello");
