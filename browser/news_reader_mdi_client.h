// The main frame's client: the workspace of browser, compose, outbox and log windows. It keeps
// the outbox and log windows single and closes a child when it asks.
#pragma once

#include "platform/framework/mdi_client.h"

class TMDIChild;

// Posted by a window that closes itself, with its handle in lParam (else the active child goes):
// that child is destroyed and deleted.
constexpr UINT CM_CLOSEACTIVECHILD = 20592;
constexpr UINT CM_OPENNEWBROWSER = 4413;
constexpr UINT CM_OPENLOG = 4415;
constexpr UINT CM_OPENOUTBOX = 4416;

class NewsReaderMDIClient : public TMDIClient {
 public:
  explicit NewsReaderMDIClient(TModule* module = nullptr);
  // The children go first, while they can still tell this client that they are gone.
  ~NewsReaderMDIClient() override;

  // The outbox and log windows call these when their windows go.
  void ForgetOutbox() { outBox = nullptr; }
  void ForgetLog() { log = nullptr; }
  TMDIChild* GetLogWin() const { return log; }
  TMDIChild* GetOutBoxWin() const { return outBox; }

  void OpenLog();
  // A new browser window with the group, message list and message text panes.
  void OpenBrowser();
  // Shows the one outbox window, opening it when there is none.
  void OpenOutbox();

 protected:
  void EvWinIniChange(WPARAM wParam, LPARAM lParam);
  void CmOpenLog() { OpenLog(); }
  void CmOpenBrowser() { OpenBrowser(); }
  void CmOpenOutbox() { OpenOutbox(); }
  void CmCloseActiveChild();
  DECLARE_RESPONSE_TABLE(NewsReaderMDIClient);

 private:
  TMDIChild* outBox = nullptr;
  TMDIChild* log = nullptr;
};

// The main frame's client, or null when there is no main frame.
NewsReaderMDIClient* GetNewsReaderMDIClient();
