// Asynchronous host lookups of the layer's "winsock.dll": the answer copied into the caller's
// buffer and posted with its task handle; too small a buffer, cancelling, lookups side by side.
#include <cstring>
#include <set>
#include <string>

#include "tests/platform/winsock_fixture.h"
#include "tests/support/message_pump.h"

namespace {

// Adds what a lookup needs to the fixture. The buffers are members because a lookup fills its
// buffer after the call has returned, and there are two so that two lookups can be pending without
// sharing memory.
class WinSockLookupTest : public WinSockTest {
 protected:
  // Takes the answers of every task in the order they arrived. Tell them apart by wParam, which
  // carries the task handle.
  std::vector<PostedMessage> Answers() const {
    std::vector<PostedMessage> found;
    for (const PostedMessage& m : messages) {
      if (m.message == kLookupMsg) found.push_back(m);
    }
    return found;
  }
  // Returns as soon as enough answers are in, so surplus ones go unnoticed here. A test that cares
  // about an exact number must check Answers().size() itself.
  bool AwaitAnswers(std::size_t count) {
    return PumpMessagesUntil([&] { return Answers().size() >= count; });
  }
  alignas(HOSTENT) char buffer[MAXGETHOSTSTRUCT];
  alignas(HOSTENT) char other[MAXGETHOSTSTRUCT];
};

TEST_F(WinSockLookupTest, LocalhostAnswersItsAddress) {
  HANDLE task = ws.WSAAsyncGetHostByName(window, kLookupMsg, "localhost", buffer, sizeof buffer);
  ASSERT_NE(task, nullptr);
  ASSERT_TRUE(AwaitAnswers(1));
  // Copied, because Answers() returns a temporary vector that is gone at the end of the statement.
  PostedMessage answer = Answers()[0];
  EXPECT_EQ(answer.wParam, reinterpret_cast<WPARAM>(task));
  EXPECT_EQ(WSAGETASYNCERROR(answer.lParam), 0);
  // The lParam packs two values: the error in the high word and the buffer length in the low word.
  // On success the length is what the answer used, which must exceed the bare HOSTENT since the
  // name and address follow it.
  WORD used = WSAGETASYNCBUFLEN(answer.lParam);
  EXPECT_GT(used, sizeof(HOSTENT));
  EXPECT_LE(used, sizeof buffer);

  const HOSTENT* entry = reinterpret_cast<const HOSTENT*>(buffer);
  EXPECT_EQ(entry->h_addrtype, AF_INET);
  EXPECT_EQ(entry->h_length, 4);
  ASSERT_NE(entry->h_name, nullptr);
  EXPECT_GT(std::strlen(entry->h_name), 0u);
  ASSERT_NE(entry->h_addr_list[0], nullptr);
  IN_ADDR first;
  // The four address bytes are already in network order, the order s_addr holds, so they are
  // copied without swapping.
  std::memcpy(&first.s_addr, entry->h_addr_list[0], 4);
  EXPECT_EQ(std::string(ws.inet_ntoa(first)), "127.0.0.1");
  // Everything the entry points to lies inside the buffer.
  for (const char* p : {entry->h_name, entry->h_addr_list[0]}) {
    EXPECT_GE(p, buffer);
    EXPECT_LT(p, buffer + used);
  }
}

TEST_F(WinSockLookupTest, ByAddressAnswersAName) {
  // inet_addr returns network order, so the variable's own bytes can be passed as the 4-byte
  // address and compared with the answer later.
  DWORD loopback = ws.inet_addr("127.0.0.1");
  HANDLE task = ws.WSAAsyncGetHostByAddr(window, kLookupMsg, reinterpret_cast<const char*>(&loopback), 4,
                                         AF_INET, buffer, sizeof buffer);
  ASSERT_NE(task, nullptr);
  ASSERT_TRUE(AwaitAnswers(1));
  ASSERT_EQ(WSAGETASYNCERROR(Answers()[0].lParam), 0);
  const HOSTENT* entry = reinterpret_cast<const HOSTENT*>(buffer);
  EXPECT_GT(std::strlen(entry->h_name), 0u);
  EXPECT_EQ(std::memcmp(entry->h_addr_list[0], &loopback, 4), 0);
}

TEST_F(WinSockLookupTest, SmallBufferGetsTheLengthItNeeds) {
  // Sixteen bytes cannot hold a HOSTENT together with its name and address list. The call itself
  // still yields a task, and the failure comes with the posted answer, whose length word then
  // tells the size needed instead of the size used.
  char small[16];
  ASSERT_NE(ws.WSAAsyncGetHostByName(window, kLookupMsg, "localhost", small, sizeof small), nullptr);
  ASSERT_TRUE(AwaitAnswers(1));
  EXPECT_EQ(WSAGETASYNCERROR(Answers()[0].lParam), WSAENOBUFS);
  EXPECT_GT(WSAGETASYNCBUFLEN(Answers()[0].lParam), sizeof small);
}

TEST_F(WinSockLookupTest, LookupsSideBySideAnswerEach) {
  HANDLE one = ws.WSAAsyncGetHostByName(window, kLookupMsg, "localhost", buffer, sizeof buffer);
  HANDLE two = ws.WSAAsyncGetHostByName(window, kLookupMsg, "127.0.0.1", other, sizeof other);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_NE(one, two);
  ASSERT_TRUE(AwaitAnswers(2));
  // A set, because the two lookups may finish in either order.
  std::set<WPARAM> handles;
  for (const PostedMessage& m : Answers()) {
    handles.insert(m.wParam);
    EXPECT_EQ(WSAGETASYNCERROR(m.lParam), 0);
  }
  EXPECT_EQ(handles, (std::set<WPARAM>{reinterpret_cast<WPARAM>(one), reinterpret_cast<WPARAM>(two)}));
  // A dotted name answers itself.
  EXPECT_EQ(std::memcmp(reinterpret_cast<const HOSTENT*>(other)->h_addr_list[0], "\x7F\0\0\x01", 4), 0);
}

TEST_F(WinSockLookupTest, CancelledLookupPostsNothing) {
  HANDLE task = ws.WSAAsyncGetHostByName(window, kLookupMsg, "localhost", buffer, sizeof buffer);
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(ws.WSACancelAsyncRequest(task), 0);
  // The first cancel ended the task, so its handle is no longer known and a second cancel is
  // refused.
  EXPECT_EQ(ws.WSACancelAsyncRequest(task), SOCKET_ERROR);
  EXPECT_EQ(ws.WSAGetLastError(), WSAEINVAL);
  // A later lookup is answered, and the cancelled one still is not.
  HANDLE next = ws.WSAAsyncGetHostByName(window, kLookupMsg, "localhost", other, sizeof other);
  ASSERT_TRUE(AwaitAnswers(1));
  // The wait above stops at the first answer. Pumping a little longer gives a stray answer from
  // the cancelled task time to show up before the exact count is checked.
  PumpMessagesFor(100);
  ASSERT_EQ(Answers().size(), 1u);
  EXPECT_EQ(Answers()[0].wParam, reinterpret_cast<WPARAM>(next));
}

TEST_F(WinSockLookupTest, RefusedArguments) {
  // Bad arguments are refused in the call itself: the task handle is null and WSAGetLastError has
  // the reason, so there is no answer to wait for.
  EXPECT_EQ(ws.WSAAsyncGetHostByName(nullptr, kLookupMsg, "localhost", buffer, sizeof buffer), nullptr);
  EXPECT_EQ(ws.WSAGetLastError(), WSAEINVAL);
  DWORD address = 0;
  EXPECT_EQ(ws.WSAAsyncGetHostByAddr(window, kLookupMsg, reinterpret_cast<const char*>(&address), 4, 23, buffer,
                                     sizeof buffer),
            nullptr);
  EXPECT_EQ(ws.WSAGetLastError(), WSAEAFNOSUPPORT);
}

}  // namespace
