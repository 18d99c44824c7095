/*
 * Wraps the log list in an MDI child that tells its workspace client to forget it, both when the
 * window is cleaned up and when the object is destroyed.
 */
#include "browser/log_win.h"

#include <string>

#include "browser/log_list.h"
#include "browser/news_reader_mdi_client.h"
#include "foundation/product.h"
#include "foundation/resource_string.h"
#include "platform/framework/menu_descr.h"
#include "platform/framework/module.h"
#include "store/docmgr/doc_mgr.h"

namespace {

constexpr unsigned kLogCaption = 4292;
constexpr int kMainMenu = 20571;

}  // namespace

LogWin::LogWin(NewsReaderMDIClient& client)
    : TMDIChild(client, ResourceString(kLogCaption).c_str(), new LogWinClient(nullptr, GetDocMgr())), client(client) {
  TMDIChild* active = client.GetActiveMDIChild();
  // The style has to be set here, before the window is created from Attr.
  if (!active || (active->HWindow && ::IsZoomed(active->HWindow))) Attr.Style |= WS_MAXIMIZE;
}

// Covers an object deleted without CleanupWindow having run.
LogWin::~LogWin() { client.ForgetLog(); }

LogWinClient& LogWin::GetLogClient() const { return *dynamic_cast<LogWinClient*>(GetClientWindow()); }

const char* LogWin::GetClassName() {
  // Static, so the returned pointer stays valid after the call.
  static const std::string name = std::string(kMakerWord) + kProductWord + ":Log";
  return name.c_str();
}

void LogWin::GetWindowClass(WNDCLASS& wndClass) {
  // The base fills the structure first; only then can the icon replace its choice.
  TMDIChild::GetWindowClass(wndClass);
  wndClass.hIcon = ::LoadIcon(GetModule() ? GetModule()->GetInstance() : nullptr, MAKEINTRESOURCE(IDI_LOGWIN));
}

void LogWin::SetupWindow() {
  TMDIChild::SetupWindow();
  SetMenuDescr(TMenuDescr(kMainMenu, GetModule()));
}

void LogWin::CleanupWindow() {
  client.ForgetLog();
  TMDIChild::CleanupWindow();
}
