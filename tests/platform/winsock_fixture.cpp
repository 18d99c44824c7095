/*
 * Gives each test a started module and a window whose procedure writes into the fixture's own
 * message vector. SetUp loads the module, binds and starts it, then creates the window. The socket
 * helpers direct events to that window, and EventsOf reads back what has been recorded. Posted
 * events reach the vector only while messages are pumped, so a test must wait through AwaitEvents
 * or pump before it looks.
 */
#include "tests/platform/winsock_fixture.h"

#include "tests/support/message_pump.h"

namespace {

constexpr const char* kSinkClass = "KolviWinSockTestSink";

LRESULT SinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The pointer is null until SetUp stores it, so messages sent during window creation fall
  // through to DefWindowProc.
  auto* log = reinterpret_cast<std::vector<PostedMessage>*>(GetWindowLong(hwnd, GWL_USERDATA));
  if (message >= WM_USER && log != nullptr) {
    log->push_back(PostedMessage{message, wParam, lParam});
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

bool BindWinSockApi(HINSTANCE module, WinSockApi& api) {
  return BindWinSockFunctions(api, [module](const char* name) { return GetProcAddress(module, name); });
}

void WinSockTest::SetUp() {
  module = LoadLibrary(kWinSockModuleName);
  // Win16 rule: LoadLibrary reports failure as a value of 32 or less, not only as null.
  ASSERT_GT(reinterpret_cast<std::uintptr_t>(module), 32u);
  ASSERT_TRUE(BindWinSockApi(module, ws));
  WSADATA data;
  ASSERT_EQ(ws.WSAStartup(WINSOCK_VERSION, &data), 0);
  WNDCLASS sink{};
  sink.lpfnWndProc = SinkProc;
  sink.lpszClassName = kSinkClass;
  WNDCLASS known;
  if (!GetClassInfo(nullptr, kSinkClass, &known)) RegisterClass(&sink);
  window = CreateWindow(kSinkClass, "sink", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  SetWindowLong(window, GWL_USERDATA, reinterpret_cast<LPARAM>(&messages));
}

void WinSockTest::TearDown() {
  // gtest runs TearDown even after an assertion in SetUp has failed, so each step checks what was
  // reached. WSACleanup lives in the module and must run before FreeLibrary.
  if (ws.WSACleanup != nullptr) ws.WSACleanup();
  if (module != nullptr) FreeLibrary(module);
  if (window != nullptr) DestroyWindow(window);
  // Messages posted for the window before it went are dropped with it.
  PumpWaitingMessages();
}

SOCKADDR_IN WinSockTest::Loopback(std::uint16_t port) const {
  SOCKADDR_IN address{};
  address.sin_family = AF_INET;
  address.sin_port = ws.htons(port);
  address.sin_addr.s_addr = ws.inet_addr("127.0.0.1");
  return address;
}

SOCKET WinSockTest::SelectedStream() {
  SOCKET s = ws.socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  EXPECT_NE(s, INVALID_SOCKET);
  EXPECT_EQ(ws.WSAAsyncSelect(s, window, kSelectMsg, kAllEvents), 0);
  return s;
}

SOCKET WinSockTest::StartConnect(std::uint16_t port) {
  SOCKET s = SelectedStream();
  SOCKADDR_IN address = Loopback(port);
  int result = ws.connect(s, reinterpret_cast<SOCKADDR*>(&address), sizeof address);
  EXPECT_TRUE(result == 0 || ws.WSAGetLastError() == WSAEWOULDBLOCK);
  return s;
}

std::vector<PostedMessage> WinSockTest::EventsOf(SOCKET s, LONG event) const {
  std::vector<PostedMessage> found;
  for (const PostedMessage& m : messages) {
    if (m.message == kSelectMsg && m.wParam == s && WSAGETSELECTEVENT(m.lParam) == event) found.push_back(m);
  }
  return found;
}

bool WinSockTest::AwaitEvents(SOCKET s, LONG event, int count, int limitMs) {
  // Counts from the start of the test, so an event already recorded satisfies the wait at once. To
  // wait for a further one, pass a higher count.
  return PumpMessagesUntil([&] { return CountEvents(s, event) >= count; }, limitMs);
}
