/*
 * Forms the HELO line from the system's host name, with "unknown" when no name is left.
 */
#include "tests/support/expected_helo.h"

#include <unistd.h>

#include <cctype>

std::string ExpectedHelo() {
  // The zeroed buffer and the size less one keep the name terminated even if it is cut.
  char name[256] = {};
  ::gethostname(name, sizeof name - 1);
  std::string host = name;
  for (char ch : host)
    if (!isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '.' && ch != '_') host.clear();
  return "HELO " + (host.empty() ? std::string("unknown") : host);
}
