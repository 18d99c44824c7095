/*
 * Answers the two name queries from the C library, copying what it gives into storage that the
 * caller owns.
 */
#include "platform/win/winsock/system_names.h"

#include <netdb.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "platform/win/winsock/winsock_codes.h"
#include "platform/win/winsock/winsock_errors.h"

bool LookupService(const char* name, const char* protocol, ServiceAnswer& answer) {
  servent entry{};
  servent* found = nullptr;
  char storage[4096];
  if (getservbyname_r(name, protocol, &entry, storage, sizeof storage, &found) != 0 || found == nullptr) {
    return false;
  }
  // The entry's strings lie in storage, which ends with this call, so they are copied out.
  answer.name = found->s_name;
  answer.aliases.clear();
  for (char** alias = found->s_aliases; alias != nullptr && *alias != nullptr; ++alias) {
    answer.aliases.emplace_back(*alias);
  }
  answer.port = static_cast<std::uint16_t>(found->s_port);
  answer.protocol = found->s_proto;
  return true;
}

int LocalHostName(char* buffer, int length) {
  char name[HOST_NAME_MAX + 1] = {};
  gethostname(name, sizeof name - 1);
  std::size_t size = std::strlen(name);
  // The terminating null counts: a 5-letter name needs length 6. Nothing is written when it does
  // not fit.
  if (buffer == nullptr || length < 0 || size + 1 > static_cast<std::size_t>(length)) {
    SetWinSockLastError(WSAEFAULT);
    return SOCKET_ERROR;
  }
  std::memcpy(buffer, name, size + 1);
  return 0;
}
