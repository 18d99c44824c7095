// The layer's "winsock.dll" as a module: loading and binding by name, starting with a version,
// the byte-order, address and name helpers, and the refusals WinSock gives.
#include <cstring>
#include <string>

#include "tests/platform/winsock_fixture.h"

namespace {

// Loads by an upper-case name and binds into a local table, without starting WinSock.
TEST(WinSockModuleTest, LoadsAndBindsByName) {
  HINSTANCE module = LoadLibrary("WINSOCK.DLL");
  ASSERT_GT(reinterpret_cast<std::uintptr_t>(module), 32u);
  WinSockApi api{};
  EXPECT_TRUE(BindWinSockApi(module, api));
  // This export is expected to be absent, yet the binding above succeeds, so the function table
  // must not list it.
  EXPECT_EQ(GetProcAddress(module, "WSASetBlockingHook"), nullptr);
  FreeLibrary(module);
}

// A plain TEST, not the fixture, because the fixture's SetUp would already have called WSAStartup
// and the state before any start could not be seen.
TEST(WinSockModuleTest, StartupNegotiatesVersion11) {
  HINSTANCE module = LoadLibrary(kWinSockModuleName);
  WinSockApi ws{};
  ASSERT_TRUE(BindWinSockApi(module, ws));
  // Before a start, calls fail with WSANOTINITIALISED, and a clean-up has no start to balance.
  EXPECT_EQ(ws.socket(AF_INET, SOCK_STREAM, 0), INVALID_SOCKET);
  EXPECT_EQ(ws.WSAGetLastError(), WSANOTINITIALISED);
  EXPECT_EQ(ws.WSACleanup(), SOCKET_ERROR);

  struct Case {
    WORD requested;
    int result;
  };
  // The low byte is the major version and the high byte the minor, so MAKEWORD(0, 9) asks for 0.9.
  // Requests below 1.1 are refused, while 2.2 is accepted and answered with 1.1. The refused ones
  // must not count as starts, or the two clean-ups below would not be enough.
  for (Case c : {Case{MAKEWORD(1, 0), WSAVERNOTSUPPORTED}, Case{MAKEWORD(0, 9), WSAVERNOTSUPPORTED},
                 Case{MAKEWORD(1, 1), 0}, Case{MAKEWORD(2, 2), 0}}) {
    WSADATA data{};
    EXPECT_EQ(ws.WSAStartup(c.requested, &data), c.result) << std::hex << c.requested;
    if (c.result != 0) continue;
    EXPECT_EQ(data.wVersion, MAKEWORD(1, 1));
    EXPECT_EQ(data.wHighVersion, MAKEWORD(1, 1));
    EXPECT_GT(std::strlen(data.szDescription), 0u);
    EXPECT_GT(data.iMaxSockets, 0);
  }
  // Two starts need two clean-ups.
  EXPECT_EQ(ws.WSACleanup(), 0);
  // One start is still open after the first clean-up, so a socket can be made. After the second,
  // closing that same socket fails because WinSock is no longer started.
  SOCKET s = ws.socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_NE(s, INVALID_SOCKET);
  EXPECT_EQ(ws.WSACleanup(), 0);
  EXPECT_EQ(ws.closesocket(s), SOCKET_ERROR);
  EXPECT_EQ(ws.WSAGetLastError(), WSANOTINITIALISED);
  FreeLibrary(module);
}

// Runs on the fixture's loaded and started module and adds no state of its own.
class WinSockHelpersTest : public WinSockTest {};

TEST_F(WinSockHelpersTest, InetAddrReadsDottedForms) {
  struct Case {
    const char* text;
    DWORD hostOrder;
  };
  const Case cases[] = {
      {"127.0.0.1", 0x7F000001},
      {"10.1.2.3]", 0x0A010203},  // a bracketed literal's end
      {"10.1.2.3 ", 0x0A010203},
      {"0x7f.1", 0x7F000001},
      {"010.0.0.1", 0x08000001},
      {"192.168.257", 0xC0A80101},
      {"3232235777", 0xC0A80101},
      {"255.255.255.255", INADDR_NONE},
      {"256.1.1.1", INADDR_NONE},
      {"1.2.3.4.5", INADDR_NONE},
      {"1.2.3.", INADDR_NONE},
      {"news.example.com", INADDR_NONE},
      {"1.2.3.4x", INADDR_NONE},
      {"", INADDR_NONE},
      {"09.1.1.1", INADDR_NONE},
  };
  for (const Case& c : cases) {
    DWORD expected = INADDR_NONE;
    if (c.hostOrder != INADDR_NONE) {
      // The bytes are laid out most significant first by shifting, so 0x7F000001 becomes 7F 00 00
      // 01 in memory whatever the machine's byte order, and without using the layer's own helpers.
      unsigned char bytes[4] = {static_cast<unsigned char>(c.hostOrder >> 24), static_cast<unsigned char>(c.hostOrder >> 16),
                                static_cast<unsigned char>(c.hostOrder >> 8), static_cast<unsigned char>(c.hostOrder)};
      std::memcpy(&expected, bytes, 4);
    }
    EXPECT_EQ(ws.inet_addr(c.text), expected) << c.text;
  }
  IN_ADDR address{ws.inet_addr("192.0.2.33")};
  EXPECT_EQ(std::string(ws.inet_ntoa(address)), "192.0.2.33");
  EXPECT_EQ(ws.htons(0x1234), 0x3412);
  EXPECT_EQ(ws.ntohs(ws.htons(119)), 119);
}

TEST_F(WinSockHelpersTest, ServicesComeFromTheSystemDatabase) {
  SERVENT* smtp = ws.getservbyname("smtp", "tcp");
  ASSERT_NE(smtp, nullptr);
  // s_port is in network order and must be swapped before it is compared with 25.
  EXPECT_EQ(ws.ntohs(static_cast<WORD>(smtp->s_port)), 25);
  EXPECT_STREQ(smtp->s_proto, "tcp");
  EXPECT_EQ(ws.getservbyname("no-such-service", "tcp"), nullptr);
  EXPECT_EQ(ws.WSAGetLastError(), WSANO_DATA);
}

TEST_F(WinSockHelpersTest, HostNameMustFit) {
  char name[256];
  ASSERT_EQ(ws.gethostname(name, sizeof name), 0);
  EXPECT_GT(std::strlen(name), 0u);
  // One byte has room for the terminator alone, so no name of any length fits.
  char tiny[1];
  EXPECT_EQ(ws.gethostname(tiny, sizeof tiny), SOCKET_ERROR);
  EXPECT_EQ(ws.WSAGetLastError(), WSAEFAULT);
  EXPECT_FALSE(ws.WSAIsBlocking());
}

TEST_F(WinSockHelpersTest, RefusesWhatWinSockRefuses) {
  // Each refusal is followed at once by WSAGetLastError, since the next failing call would replace
  // the code.
  EXPECT_EQ(ws.socket(23, SOCK_STREAM, 0), INVALID_SOCKET);
  EXPECT_EQ(ws.WSAGetLastError(), WSAEAFNOSUPPORT);
  EXPECT_EQ(ws.socket(AF_INET, SOCK_STREAM, IPPROTO_UDP), INVALID_SOCKET);
  EXPECT_EQ(ws.WSAGetLastError(), WSAEPROTONOSUPPORT);
  EXPECT_EQ(ws.socket(AF_INET, 5, 0), INVALID_SOCKET);
  EXPECT_EQ(ws.WSAGetLastError(), WSAESOCKTNOSUPPORT);

  SOCKET s = ws.socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  ASSERT_NE(s, INVALID_SOCKET);
  short on = 1;
  EXPECT_EQ(ws.setsockopt(s, SOL_SOCKET, SO_DONTLINGER, reinterpret_cast<const char*>(&on), 2), 0);
  EXPECT_EQ(ws.setsockopt(s, SOL_SOCKET, 0x7777, reinterpret_cast<const char*>(&on), 2), SOCKET_ERROR);
  EXPECT_EQ(ws.WSAGetLastError(), WSAENOPROTOOPT);
  char byte = 0;
  EXPECT_EQ(ws.send(s, &byte, 1, 0), SOCKET_ERROR);
  EXPECT_EQ(ws.WSAGetLastError(), WSAENOTCONN);
  SOCKADDR_IN nowhere = Loopback(0);
  EXPECT_EQ(ws.connect(s, reinterpret_cast<SOCKADDR*>(&nowhere), sizeof nowhere), SOCKET_ERROR);
  EXPECT_EQ(ws.WSAGetLastError(), WSAEADDRNOTAVAIL);
  // The address still has port 0, but 8 bytes are too few for a SOCKADDR_IN. WSAEFAULT instead of
  // WSAEADDRNOTAVAIL shows that the length is checked before the port.
  EXPECT_EQ(ws.connect(s, reinterpret_cast<SOCKADDR*>(&nowhere), 8), SOCKET_ERROR);
  EXPECT_EQ(ws.WSAGetLastError(), WSAEFAULT);
  EXPECT_EQ(ws.WSAAsyncSelect(s, nullptr, kSelectMsg, FD_READ), SOCKET_ERROR);
  EXPECT_EQ(ws.WSAGetLastError(), WSAEINVAL);
  DWORD blocking = 0;
  // Going back to blocking mode is refused even though the WSAAsyncSelect above failed and no
  // window is attached.
  EXPECT_EQ(ws.ioctlsocket(s, FIONBIO, &blocking), SOCKET_ERROR);
  EXPECT_EQ(ws.closesocket(s), 0);
  EXPECT_EQ(ws.closesocket(s), SOCKET_ERROR);
  EXPECT_EQ(ws.WSAGetLastError(), WSAENOTSOCK);
}

}  // namespace
