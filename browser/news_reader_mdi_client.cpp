/*
 * Opens and closes the child windows of the workspace, and on a WIN.INI change refreshes its
 * colour and repaints. The log and outbox pointers are what keeps those windows single: a set
 * pointer means activate, a null one means create. They must be cleared through ForgetLog and
 * ForgetOutbox when the windows go, or a later open would activate a deleted child.
 */
#include "browser/news_reader_mdi_client.h"

#include "browser/browse_win.h"
#include "browser/log_win.h"
#include "browser/out_box_win.h"
#include "foundation/app_services.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/mdi_child.h"
#include "store/docmgr/doc_mgr.h"

DEFINE_RESPONSE_TABLE(NewsReaderMDIClient, TMDIClient,
                      Response::Message<&NewsReaderMDIClient::EvWinIniChange>(WM_WININICHANGE),
                      Response::Command<&NewsReaderMDIClient::CmOpenLog>(CM_OPENLOG),
                      Response::Command<&NewsReaderMDIClient::CmOpenBrowser>(CM_OPENNEWBROWSER),
                      Response::Command<&NewsReaderMDIClient::CmOpenOutbox>(CM_OPENOUTBOX),
                      Response::Command<&NewsReaderMDIClient::CmCloseActiveChild>(CM_CLOSEACTIVECHILD))

NewsReaderMDIClient::NewsReaderMDIClient(TModule* module) : TMDIClient(module) {}

// Relies on each deleted child leaving the list, which ends the loop; taking the last one anew
// each time avoids holding an iterator across the deletion.
NewsReaderMDIClient::~NewsReaderMDIClient() {
  while (!GetChildren().empty()) delete GetChildren().back();
}

void NewsReaderMDIClient::EvWinIniChange(WPARAM, LPARAM) {
  UpdateWorkspaceColor();
  Invalidate(true);
}

void NewsReaderMDIClient::OpenLog() {
  if (log) {
    ActivateChild(log);
    return;
  }
  log = new LogWin(*this);
  // After a failed Create the pointer goes back to null, so the next command tries again instead
  // of activating a window that never existed.
  if (!log->Create()) {
    delete log;
    log = nullptr;
  }
}

void NewsReaderMDIClient::OpenOutbox() {
  if (outBox) {
    ActivateChild(outBox);
    return;
  }
  outBox = new OutBoxWin(*this, GetDocMgr());
  if (!outBox->Create()) {
    delete outBox;
    outBox = nullptr;
  }
}

void NewsReaderMDIClient::OpenBrowser() { OpenBrowserWindow(*this); }

void NewsReaderMDIClient::CmCloseActiveChild() {
  // A window that asks to be closed names itself in lParam: another child may have become active
  // between the posting and now. Without a name (menus, keys) the active child goes.
  const HWND named = reinterpret_cast<HWND>(GetCurrentEvent().LParam);
  TMDIChild* target = GetActiveMDIChild();
  for (TMDIChild* child : GetMDIChildren())
    if (named && child->HWindow == named) target = child;
  if (target) target->ShutDownWindow();
}

// Null too when the main window is not an MDI frame or its client is of another class.
NewsReaderMDIClient* GetNewsReaderMDIClient() {
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(GetMainWindow());
  return frame ? dynamic_cast<NewsReaderMDIClient*>(frame->GetMDIClient()) : nullptr;
}
