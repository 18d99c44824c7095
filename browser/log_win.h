// The log window: the task manager's status texts, one time-stamped line each, in an MDI child
// whose menu is the main menu alone.
#pragma once

#include "platform/framework/mdi_child.h"

class LogWinClient;
class NewsReaderMDIClient;

constexpr int IDI_LOGWIN = 20492;

class LogWin : public TMDIChild {
 public:
  // Opens maximized when the workspace has no window or its active one is maximized.
  explicit LogWin(NewsReaderMDIClient& client);
  ~LogWin() override;

  LogWinClient& GetLogClient() const;
  const char* GetClassName() override;
  void GetWindowClass(WNDCLASS& wndClass) override;
  void SetupWindow() override;
  void CleanupWindow() override;

 private:
  NewsReaderMDIClient& client;
};
