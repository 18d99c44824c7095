/*
 * Keeps one instance of a program per user by means of a local socket. ActivatePreviousInstance
 * tries to connect first: if that succeeds it sends a request to come forward and returns true,
 * and the caller must end. Otherwise it listens on the same path, becomes the instance that later
 * starts will find, and returns false. Requests are served from Qt's event loop, so the listening
 * program has to run one.
 */
#include "platform/win/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/win/message_queue_internal.h"
#include "platform/win/windows.h"

namespace {

constexpr char kRequest[] = "activate\n";
constexpr char kReply[] = "ok\n";
constexpr int kWaitMs = 3000;

QLocalServer* gServer = nullptr;
std::string gPath;

void BringFirstWindowToTop() {
  for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    // Hidden top-level windows are passed over; the first visible one comes up, then its active
    // popup above it.
    if (!IsWindowVisible(w)) continue;
    BringWindowToTop(w);
    HWND popup = GetLastActivePopup(w);
    if (popup && popup != w) BringWindowToTop(popup);
    return;
  }
}

void Serve(QLocalSocket* client) {
  QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
  QObject::connect(client, &QLocalSocket::readyRead, client, [client] {
    // A request may arrive in pieces, so an incomplete line is left in the buffer until the next
    // readyRead.
    if (!client->canReadLine()) {
      // A peer that sends no line end within a request's size is not one of ours.
      if (client->bytesAvailable() > 64) client->abort();
      return;
    }
    QByteArray line = client->readLine(64);
    if (line == kRequest) {
      RunGuarded(BringFirstWindowToTop);
      NoteMessageActivity();
      client->write(kReply);
      client->flush();
    }
    client->disconnectFromServer();
  });
}

bool Listen(const QString& path) {
  delete gServer;
  gServer = new QLocalServer;
  gServer->setSocketOptions(QLocalServer::UserAccessOption);
  if (!gServer->listen(path)) {
    // Left behind by an instance that ended without cleaning up: nobody answered on it.
    QLocalServer::removeServer(path);
    if (!gServer->listen(path)) {
      delete gServer;
      gServer = nullptr;
      return false;
    }
  }
  QObject::connect(gServer, &QLocalServer::newConnection, [] {
    while (QLocalSocket* client = gServer->nextPendingConnection()) Serve(client);
  });
  AtPlatformShutdown([] {
    delete gServer;  // closes and removes the socket file
    gServer = nullptr;
  });
  return true;
}

}  // namespace

const char* InstanceSocketPath(const char* programName) {
  std::string dir;
  if (const char* d = std::getenv("KOLVI_INSTANCE_DIR"); d && *d)
    dir = d;
  else if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
    dir = run;
  else
    dir = "/tmp";
  std::string name = programName ? programName : "kolvi";
  // The user id keeps users apart in a shared directory: with no directory set, no name and user
  // 1000 the path is /tmp/kolvi-1000.instance. The returned pointer holds until the next call.
  gPath = dir + "/" + name + "-" + std::to_string(getuid()) + ".instance";
  return gPath.c_str();
}

bool ActivatePreviousInstance(const char* programName) {
  QString path = QString::fromStdString(InstanceSocketPath(programName));
  // When this process already listens there, connecting would find itself, and it would be told to
  // end.
  if (gServer && gServer->fullServerName() == path) return false;
  QLocalSocket socket;
  socket.connectToServer(path);
  if (socket.waitForConnected(kWaitMs)) {
    socket.write(kRequest);
    socket.waitForBytesWritten(kWaitMs);
    // Whether or not it answers in time, that instance runs: this one must end.
    socket.waitForReadyRead(kWaitMs);
    return true;
  }
  Listen(path);
  return false;
}
