// SIGTERM arrives on a pipe that the event loop watches, so that the windows hear of it on the
// program's thread and never inside the signal handler.
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "platform/win/session_end.h"
#include "platform/win/windows.h"

namespace {

int gPipe[2] = {-1, -1};
std::unique_ptr<QSocketNotifier> gNotifier;
QMetaObject::Connection gCommit;
struct sigaction gOldTerm;

void OnTerm(int) {
  char byte = 1;
  [[maybe_unused]] ssize_t n = write(gPipe[1], &byte, 1);
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> windows;
  for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) windows.push_back(w);
  return windows;
}

}  // namespace

BOOL EndSessionNow() {
  std::vector<HWND> windows = TopLevelWindows();
  bool agreed = true;
  for (HWND w : windows)
    if (IsWindow(w) && !SendMessage(w, WM_QUERYENDSESSION, 0, 0)) {
      agreed = false;
      break;
    }
  for (HWND w : windows)
    if (IsWindow(w)) SendMessage(w, WM_ENDSESSION, agreed ? TRUE : FALSE, 0);
  if (agreed) PostQuitMessage(0);
  return agreed ? TRUE : FALSE;
}

void WatchSessionEnd() {
  if (gPipe[0] >= 0) return;
  if (pipe(gPipe) != 0) return;
  for (int fd : gPipe) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  gNotifier = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
  QObject::connect(gNotifier.get(), &QSocketNotifier::activated, [] {
    char buffer[16];
    while (read(gPipe[0], buffer, sizeof buffer) > 0) {
    }
    EndSessionNow();
  });
  struct sigaction action {};
  action.sa_handler = OnTerm;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &gOldTerm);
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    gCommit = QObject::connect(app, &QGuiApplication::commitDataRequest, [](QSessionManager& manager) {
      if (!EndSessionNow()) manager.cancel();
    });
}

void StopWatchingSessionEnd() {
  if (gPipe[0] < 0) return;
  sigaction(SIGTERM, &gOldTerm, nullptr);
  QObject::disconnect(gCommit);
  gNotifier.reset();
  for (int& fd : gPipe) {
    close(fd);
    fd = -1;
  }
}
