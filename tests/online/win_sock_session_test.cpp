// WinSockSession: loading and binding "winsock.dll" and what fails there, the error texts, the
// dotted-address test, the dispatch of the session window's messages and the poll round.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/xerror.h"
#include "platform/framework/txowl.h"
#include "tests/online/win_socket_fixture.h"
#include "tests/support/message_pump.h"

namespace {

constexpr const char* kExportNames[] = {
    "WSAStartup", "WSACleanup", "WSAIsBlocking", "WSAAsyncSelect", "WSAGetLastError", "socket", "setsockopt",
    "listen", "accept", "bind", "connect", "gethostname", "getsockname", "getservbyname",
    "WSAAsyncGetHostByName", "WSAAsyncGetHostByAddr", "getpeername", "recv", "ioctlsocket",
    "WSACancelAsyncRequest", "closesocket", "send", "htons", "ntohs", "inet_addr", "inet_ntoa"};

// Stands in for "winsock.dll" while it lives: the real exports, less those dropped and with
// some replaced; or, when absent, no module of that name at all.
class StandInWinSock {
 public:
  StandInWinSock(std::initializer_list<ModuleExport> replaced, std::initializer_list<const char*> dropped,
                 bool absent = false, void (*onUnload)() = nullptr) {
    HINSTANCE real = LoadLibrary(kWinSockModuleName);
    for (const char* name : kExportNames) {
      if (std::find_if(dropped.begin(), dropped.end(), [&](const char* d) { return std::string(d) == name; }) !=
          dropped.end()) {
        continue;
      }
      FARPROC proc = GetProcAddress(real, name);
      for (const ModuleExport& r : replaced) {
        // A replacement wins over the address just looked up. If a name is given twice, the later
        // entry counts.
        if (std::string(r.name) == name) proc = r.proc;
      }
      exports_.push_back({name, proc});
    }
    FreeLibrary(real);
    definition_.name = kWinSockModuleName;
    // The definition points into the vector's storage, so the vector must be full before this line
    // and must not grow afterwards.
    definition_.exports = exports_.data();
    definition_.exportCount = exports_.size();
    definition_.onUnload = onUnload;
    // What registration hands back is kept, because the destructor registers it again to end the
    // replacement.
    real_ = RegisterModule(&definition_);
    // Registering first and then removing leaves no module under the name, while real_ still holds
    // what the destructor needs.
    if (absent) UnregisterModule(&definition_);
  }
  ~StandInWinSock() {
    UnregisterModule(&definition_);
    RegisterModule(real_);
  }

 private:
  std::vector<ModuleExport> exports_;
  ModuleDefinition definition_;
  const ModuleDefinition* real_ = nullptr;
};

std::vector<std::string> gCalls;
// Has to be set before a session runs with the recording cleanup, which calls through it without a
// check.
PFN_WSACleanup gRealCleanup = nullptr;

int RefusingStartup(WORD, WSADATA*) { return WSAVERNOTSUPPORTED; }

int RecordingCleanup() {
  gCalls.push_back("WSACleanup");
  return gRealCleanup();
}

void RecordUnload() { gCalls.push_back("unload"); }

TEST(WinSockSessionTest, ErrorTexts) {
  struct Case {
    int code;
    const char* text;
  };
  const Case cases[] = {
      {0, "Success (Error 0)"},
      {10061, "Connection refused by server (Error 10061)"},
      {10035, "Operation would block (Error 10035)"},
      {11004, "Host name not found (Error 11004)"},
      {12345, "Unknown error (Error 12345)"},
  };
  for (const Case& c : cases) EXPECT_EQ(WinSockSession::ErrorText(c.code), c.text);

  EXPECT_NO_THROW(WinSockSession::CheckError(0));
  try {
    WinSockSession::CheckError(10060);
    FAIL();
  } catch (const XError& error) {
    EXPECT_EQ(error.MessageId(), kWinSockErrorTextId);
    EXPECT_EQ(error.Location(), MakeLocation(16, 22, 580));
    EXPECT_STREQ(error.what(), "No response from server (timeout) (Error 10060)");
  }
}

TEST(WinSockSessionTest, LoadFailures) {
  {
    StandInWinSock absent({}, {}, true);
    EXPECT_THROW(WinSockSession session(WINSOCK_VERSION), TXInvalidModule);
  }
  {
    // One missing export is enough to fail the whole construction, with a message of its own and
    // no WinSock error number.
    StandInWinSock missing({}, {"getpeername"});
    try {
      WinSockSession session(WINSOCK_VERSION);
      FAIL();
    } catch (const XError& error) {
      EXPECT_EQ(error.MessageId(), 4793);
      EXPECT_STREQ(error.what(), "An error occurred initializing WINSOCK.DLL.");
    }
    EXPECT_EQ(WinSockFunctions().WSAStartup, nullptr);  // nothing points into the freed library
  }
  {
    // Here all names bind, so the failure comes from the code that WSAStartup returns. It is
    // reported through the same texts as CheckError, with 10092 in the message.
    StandInWinSock refusing({{"WSAStartup", ModuleProc(&RefusingStartup)}}, {});
    try {
      WinSockSession session(WINSOCK_VERSION);
      FAIL();
    } catch (const XError& error) {
      EXPECT_EQ(error.MessageId(), kWinSockErrorTextId);
      EXPECT_STREQ(error.what(), "Requested winsock version not supported (Error 10092)");
    }
  }
  // The real module serves again.
  WinSockSession session(WINSOCK_VERSION);
  EXPECT_EQ(session.SocketCount(), 0);
}

TEST(WinSockSessionTest, CleanupRunsBeforeTheLibraryIsFreed) {
  HINSTANCE real = LoadLibrary(kWinSockModuleName);
  // Fetched while the name still means the real module. Asked later, the lookup would give
  // RecordingCleanup, which would then call itself without end.
  gRealCleanup = reinterpret_cast<PFN_WSACleanup>(GetProcAddress(real, "WSACleanup"));
  gCalls.clear();
  {
    StandInWinSock recording({{"WSACleanup", ModuleProc(&RecordingCleanup)}}, {}, false, &RecordUnload);
    WinSockSession session(WINSOCK_VERSION);
    EXPECT_NE(session.WindowHandle(), nullptr);
    gCalls.push_back("end");
  }
  EXPECT_EQ(gCalls, (std::vector<std::string>{"end", "WSACleanup", "unload"}));
  FreeLibrary(real);
}

TEST(WinSockSessionTest, DottedAddresses) {
  WinSockSession session(WINSOCK_VERSION);
  struct Case {
    const char* text;
    bool dotted;
    DWORD address;
  };
  // Leading blanks and square brackets are accepted around an address. A text that is not one must
  // set the result to INADDR_NONE, which the loop can tell from the 0 it puts there beforehand.
  const Case cases[] = {
      {"10.0.0.1", true, MakeInAddr(10, 0, 0, 1)},
      {" \t[192.168.1.20]", true, MakeInAddr(192, 168, 1, 20)},
      {"news.example.com", false, INADDR_NONE},
      {"", false, INADDR_NONE},
  };
  for (const Case& c : cases) {
    DWORD address = 0;
    EXPECT_EQ(ParseDottedAddress(c.text, address), c.dotted) << c.text;
    EXPECT_EQ(address, c.address) << c.text;
  }
  EXPECT_EQ(InetNtoaString(MakeInAddr(192, 0, 2, 7)), "192.0.2.7");
  // On a little-endian machine 119 (0x0077) becomes 30464 (0x7700) and back. The round trip holds
  // for either byte order.
  EXPECT_EQ(NetToHostShort(HostToNetShort(119)), 119);
}

class CountingSession : public WinSockSession {
 public:
  CountingSession() : WinSockSession(WINSOCK_VERSION) {}
  void OnSocketAdded() override { ++added; }
  void OnSocketRemoved() override { ++removed; }
  int added = 0;
  int removed = 0;
};

// The first two messages carry a handle that is not the socket's, the third a lookup task that
// nobody started. The valid result is posted last and serves as a marker: once its call is
// recorded, the earlier messages have been through the window, so a single recorded call means
// that they were dropped.
TEST(WinSockSessionTest, MessagesForNoSocketAreDropped) {
  CountingSession session;
  RecordingSocket socket(session, WinSocket::kTcp);
  EXPECT_EQ(session.added, 1);
  PostMessage(session.WindowHandle(), WM_WINSOCK_SELECT, socket.Handle() + 1000, MAKELPARAM(FD_READ, 0));
  PostMessage(session.WindowHandle(), WM_WINSOCK_RESULT, socket.Handle() + 1000, MAKELPARAM(WinSocket::SEND, 0));
  PostMessage(session.WindowHandle(), WM_WINSOCK_LOOKUP, 4242, 0);
  // The low word is the operation and the high word the error, so this arrives as CONNECT with
  // 10061.
  session.PostResultMsg(socket.Handle(), MAKELPARAM(WinSocket::CONNECT, WSAECONNREFUSED));
  ASSERT_TRUE(socket.AwaitCall("error CONNECT 10061"));
  EXPECT_EQ(socket.calls.size(), 1u);
}

// Polling records its name; the first poll of each may run an action.
class PollingSocket : public WinSocket {
 public:
  PollingSocket(WinSockSession& session, std::string name, std::vector<std::string>& log)
      : WinSocket(session), name_(std::move(name)), log_(log) {}
  void OnPoll() override {
    log_.push_back(name_);
    if (firstPoll) {
      // The action is taken out and the member cleared before it runs, so the restarted round
      // polls this socket again without repeating the action.
      auto action = std::move(firstPoll);
      firstPoll = nullptr;
      action();
    }
  }
  std::function<void()> firstPoll;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

// The order starts as A, B, X. A's poll appends C and the round goes on to B, whose poll deletes
// X. That removal sends the round back to the start, giving A, B and then C, with X never polled.
// A and B have used up their actions by then, so the second pass runs through.
TEST(WinSockSessionTest, RemovalRestartsThePollRound) {
  CountingSession session;
  std::vector<std::string> log;
  PollingSocket a(session, "A", log);
  PollingSocket b(session, "B", log);
  auto x = std::make_unique<PollingSocket>(session, "X", log);
  std::unique_ptr<PollingSocket> c;
  a.firstPoll = [&] { c = std::make_unique<PollingSocket>(session, "C", log); };  // joins the end
  b.firstPoll = [&] { x.reset(); };
  PollSession(session);
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "A", "B", "C"}));
  EXPECT_EQ(session.removed, 1);
  // Four sockets joined in all and X left, so A, B and C remain.
  EXPECT_EQ(session.SocketCount(), 3);
}

}  // namespace
