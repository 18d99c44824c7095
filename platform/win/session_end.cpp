// SIGTERM and SIGINT arrive on a pipe that the event loop watches, so that the windows hear of it on the
// program's thread and never inside the signal handler.
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <iterator>
#include <memory>
#include <vector>

#include "platform/win/session_end.h"
#include "platform/win/windows.h"

namespace {

int gPipe[2] = {-1, -1};
std::unique_ptr<QSocketNotifier> gNotifier;
QMetaObject::Connection gCommit;
constexpr int kSignals[] = {SIGTERM, SIGINT};
struct sigaction gOldActions[std::size(kSignals)];
bool gAsking = false;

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
  if (gAsking) return FALSE;
  gAsking = true;
  std::vector<HWND> windows = TopLevelWindows();
  bool agreed = true;
  for (HWND w : windows)
    if (IsWindow(w) && !SendMessage(w, WM_QUERYENDSESSION, 0, 0)) {
      agreed = false;
      break;
    }
  gAsking = false;
  for (HWND w : windows)
    if (IsWindow(w)) SendMessage(w, WM_ENDSESSION, agreed ? TRUE : FALSE, 0);
  // Open dialogs and boxes end too, so that the program returns from its outermost loop and
  // closes as it does after Exit.
  if (agreed) EndAllMessageLoops(0);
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
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &gOldActions[i]);
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    gCommit = QObject::connect(app, &QGuiApplication::commitDataRequest, [](QSessionManager& manager) {
      if (!EndSessionNow()) manager.cancel();
    });
}

void StopWatchingSessionEnd() {
  if (gPipe[0] < 0) return;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &gOldActions[i], nullptr);
  QObject::disconnect(gCommit);
  gNotifier.reset();
  for (int& fd : gPipe) {
    close(fd);
    fd = -1;
  }
}
