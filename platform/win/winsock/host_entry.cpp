/*
 * Flattens a resolver's answer into one caller-supplied block: the HOSTENT, the alias pointers,
 * the address pointers, the raw addresses, then the strings. The full size is worked out first, so
 * a buffer that is too small is left untouched. The stored pointers are absolute, so the block
 * cannot be moved or copied elsewhere as plain bytes.
 */
#include "platform/win/winsock/host_entry.h"

#include <cstring>

#include "platform/win/winsock/winsock.h"

namespace {

// Fields are copied byte-wise: the caller's buffer need not be aligned for pointers.
template <class T>
void Put(char* at, const T& value) {
  std::memcpy(at, &value, sizeof value);
}

}  // namespace

int PackHostEntry(const HostAnswer& answer, char* buffer, int length) {
  std::size_t aliasesAt = sizeof(HOSTENT);
  // Each pointer list has one slot more than its entries, for the null that ends it. With 8-byte
  // pointers, one alias and one address, the address list starts 16 bytes after the aliases and
  // the addresses 16 bytes after that.
  std::size_t addressListAt = aliasesAt + (answer.aliases.size() + 1) * sizeof(char*);
  std::size_t addressesAt = addressListAt + (answer.addresses.size() + 1) * sizeof(char*);
  std::size_t stringsAt = addressesAt + answer.addresses.size() * 4;
  std::size_t needed = stringsAt + answer.name.size() + 1;
  for (const std::string& alias : answer.aliases) needed += alias.size() + 1;
  // The sign is tested first, since a negative length cast to size_t would pass as a huge buffer.
  if (length < 0 || needed > static_cast<std::size_t>(length)) return -static_cast<int>(needed);

  std::size_t next = stringsAt;
  auto putString = [&](const std::string& text) {
    char* at = buffer + next;
    std::memcpy(at, text.c_str(), text.size() + 1);
    next += text.size() + 1;
    return at;
  };
  HOSTENT entry{};
  entry.h_name = putString(answer.name);
  entry.h_aliases = reinterpret_cast<char**>(buffer + aliasesAt);
  entry.h_addrtype = AF_INET;
  entry.h_length = 4;
  entry.h_addr_list = reinterpret_cast<char**>(buffer + addressListAt);
  for (std::size_t i = 0; i < answer.aliases.size(); ++i) {
    Put(buffer + aliasesAt + i * sizeof(char*), putString(answer.aliases[i]));
  }
  Put(buffer + aliasesAt + answer.aliases.size() * sizeof(char*), static_cast<char*>(nullptr));
  for (std::size_t i = 0; i < answer.addresses.size(); ++i) {
    char* address = buffer + addressesAt + i * 4;
    // The value is already in network byte order, so its four bytes are copied unchanged.
    Put(address, answer.addresses[i]);
    Put(buffer + addressListAt + i * sizeof(char*), address);
  }
  Put(buffer + addressListAt + answer.addresses.size() * sizeof(char*), static_cast<char*>(nullptr));
  Put(buffer, entry);
  return static_cast<int>(next);
}
