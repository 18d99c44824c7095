/*
 * Runs blocking host lookups on detached threads and reports each result by a window message.
 * Start files a request under a task number; the worker puts its answer in the shared mailbox and
 * signals an eventfd, whose notifier calls OnAnswers to fill the caller's buffer and post the
 * message. Only the mailbox is locked. The request map is not, so lookups must be started and
 * cancelled on the thread that runs the notifier.
 */
#include "platform/win/winsock/host_lookups.h"

#include <QSocketNotifier>

#include <netdb.h>
#include <netinet/in.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/win/windows.h"
#include "platform/win/winsock/host_entry.h"
#include "platform/win/winsock/winsock_errors.h"

namespace {

HostAnswer ResolveName(const std::string& name) {
  HostAnswer answer;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Without a socket type, getaddrinfo may list the same address once for each type; the search
  // below drops duplicates that remain.
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_CANONNAME;
  addrinfo* found = nullptr;
  int result = getaddrinfo(name.c_str(), nullptr, &hints, &found);
  if (result != 0) {
    answer.error = WinSockErrorFromLookup(result);
    return answer;
  }
  answer.name = found->ai_canonname != nullptr ? found->ai_canonname : name;
  for (addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    auto address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr;
    if (std::find(answer.addresses.begin(), answer.addresses.end(), address) == answer.addresses.end()) {
      answer.addresses.push_back(address);
    }
  }
  freeaddrinfo(found);
  if (answer.addresses.empty()) answer.error = WSANO_DATA;
  return answer;
}

HostAnswer ResolveAddress(std::uint32_t address) {
  HostAnswer answer;
  sockaddr_in query{};
  query.sin_family = AF_INET;
  query.sin_addr.s_addr = address;
  char name[NI_MAXHOST];
  // NI_NAMEREQD makes an address without a name fail; otherwise the call would succeed with the
  // numeric address as text.
  int result = getnameinfo(reinterpret_cast<const sockaddr*>(&query), sizeof query, name, sizeof name,
                           nullptr, 0, NI_NAMEREQD);
  if (result != 0) {
    answer.error = WinSockErrorFromLookup(result);
    return answer;
  }
  answer.name = name;
  answer.addresses.push_back(address);
  return answer;
}

// Where the workers leave their answers. Shared with them, so that a worker whose lookup outlives
// the layer's lookups (or the whole session) still has somewhere to write.
struct Mailbox {
  std::mutex mutex;
  std::vector<std::pair<std::uintptr_t, HostAnswer>> answers;
  int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // Runs when the last owner lets go, be it the layer or a late worker, so no worker writes to a
  // closed descriptor.
  ~Mailbox() { close(wakeFd); }

  void Deliver(std::uintptr_t task, HostAnswer answer) {
    {
      std::lock_guard lock(mutex);
      answers.emplace_back(task, std::move(answer));
    }
    // An eventfd takes 8-byte integers and adds them up, so several deliveries may end in a single
    // wake. The answer is stored before the signal, so the woken reader finds it.
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(wakeFd, &one, sizeof one);
  }
};

// The buffer stays the caller's and is written only when the answer is handled, so it must remain
// valid until the message arrives or the task is cancelled.
struct Request {
  HWND window;
  UINT message;
  char* buffer;
  int length;
  bool cancelled = false;
};

}  // namespace

struct HostLookups::Impl {
  std::shared_ptr<Mailbox> mailbox = std::make_shared<Mailbox>();
  // Declared after the mailbox and so destroyed before it, while the descriptor it watches is
  // still open.
  std::unique_ptr<QSocketNotifier> notifier;
  std::map<std::uintptr_t, Request> requests;  // until the answer arrives, cancelled or not
  // Starts at 1 because a task number doubles as the returned handle, and null means failure.
  std::uintptr_t nextTask = 1;

  HANDLE Start(HWND hwnd, UINT message, char* buffer, int length, std::function<HostAnswer()> resolve) {
    if (hwnd == nullptr || buffer == nullptr || length <= 0) {
      SetWinSockLastError(WSAEINVAL);
      return nullptr;
    }
    std::uintptr_t task = nextTask++;
    try {
      // The worker holds its own reference to the mailbox and no pointer to Impl, which may be
      // gone when the lookup ends.
      std::thread([mailbox = mailbox, task, resolve = std::move(resolve)] {
        mailbox->Deliver(task, resolve());
      }).detach();
    } catch (const std::system_error&) {
      SetWinSockLastError(WSAENOBUFS);
      return nullptr;
    }
    // Filing the request after the thread has started loses nothing: OnAnswers runs on this same
    // thread, so it cannot look for the task before this line is done.
    requests[task] = Request{hwnd, message, buffer, length};
    return reinterpret_cast<HANDLE>(task);
  }

  void OnAnswers() {
    std::uint64_t count;
    // The counter is reset before the answers are taken, so a delivery after this point signals
    // again. In the reverse order, an answer arriving between the two steps would lose its wake.
    [[maybe_unused]] ssize_t got = read(mailbox->wakeFd, &count, sizeof count);
    std::vector<std::pair<std::uintptr_t, HostAnswer>> answers;
    {
      std::lock_guard lock(mailbox->mutex);
      answers.swap(mailbox->answers);
    }
    for (auto& [task, answer] : answers) {
      auto found = requests.find(task);
      if (found == requests.end()) continue;
      Request request = found->second;
      requests.erase(found);
      // A cancelled task leaves the caller's buffer untouched, as it may have been freed since.
      if (request.cancelled) continue;
      int error = answer.error;
      int used = 0;
      if (error == 0) {
        used = PackHostEntry(answer, request.buffer, request.length);
        if (used < 0) {
          // If 120 bytes are needed and 64 were given, PackHostEntry returns -120 and the message
          // carries WSAENOBUFS with length 120.
          error = WSAENOBUFS;
          used = -used;
        }
      }
      // The length has only 16 bits in the reply, so a need of 70000 is reported as 65535.
      PostMessage(request.window, request.message, task,
                  WSAMAKEASYNCREPLY(static_cast<WORD>(std::min(used, 0xFFFF)), static_cast<WORD>(error)));
    }
  }
};

HostLookups::HostLookups() : impl_(std::make_unique<Impl>()) {
  impl_->notifier = std::make_unique<QSocketNotifier>(impl_->mailbox->wakeFd, QSocketNotifier::Read);
  Impl* impl = impl_.get();
  QObject::connect(impl_->notifier.get(), &QSocketNotifier::activated, [impl] { impl->OnAnswers(); });
}

HostLookups::~HostLookups() = default;

HANDLE HostLookups::ByName(HWND hwnd, UINT message, const char* name, char* buffer, int length) {
  if (name == nullptr) {
    SetWinSockLastError(WSAEFAULT);
    return nullptr;
  }
  // The name is copied, since the worker may read it after the caller's string is gone.
  return impl_->Start(hwnd, message, buffer, length, [query = std::string(name)] { return ResolveName(query); });
}

HANDLE HostLookups::ByAddress(HWND hwnd, UINT message, DWORD address, char* buffer, int length) {
  return impl_->Start(hwnd, message, buffer, length, [address] { return ResolveAddress(address); });
}

// Only marks the request; the worker runs on and its answer is dropped later. Once OnAnswers has
// posted the message the task is no longer known, so cancelling fails and the message still
// arrives.
int HostLookups::Cancel(HANDLE task) {
  auto found = impl_->requests.find(reinterpret_cast<std::uintptr_t>(task));
  if (found == impl_->requests.end() || found->second.cancelled) {
    SetWinSockLastError(WSAEINVAL);
    return SOCKET_ERROR;
  }
  found->second.cancelled = true;
  return 0;
}
