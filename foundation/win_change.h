// Observers of system-wide changes, such as WIN.INI being rewritten. Each observer joins one
// list when constructed (newest first) and leaves it when destroyed.
#pragma once

class WinChange {
 public:
  WinChange();
  virtual ~WinChange();
  WinChange(const WinChange&) = delete;
  WinChange& operator=(const WinChange&) = delete;

  // The section that changed, or null when unknown.
  virtual void WinIniChange(const char* section);
  virtual void Changed();

 private:
  friend void BroadcastWinIniChange(const char* section);
  friend void BroadcastChanged();
  WinChange* next;
};

void BroadcastWinIniChange(const char* section);
void BroadcastChanged();
