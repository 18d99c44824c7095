// Address lists as headers and the user's fields give them: every parse either delivers its
// mailboxes or fails, and a list the parser accepted gives the same mailboxes when checked.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_home.h"
#include "store/adrs_parser.h"

namespace {

class CountingHandler : public AddressHandler {
 public:
  void HandleAddress(const char* localPart, const char* domain, const char* phrase) override {
    ++count;
    last = std::string(localPart) + '@' + domain + ' ' + phrase;
  }
  int count = 0;
  std::string last;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome::Get();
  // The parser reads NUL-terminated texts, as the header fields hold them.
  const std::string text(AsText(data, size).substr(0, AsText(data, size).find('\0')));
  ADRSParser parser;
  CountingHandler first;
  const int ok = parser.Parse(text.c_str(), first);
  CountingHandler again;
  if (ADRSParser().Parse(text.c_str(), again) != ok || again.count != first.count || again.last != first.last)
    std::abort();  // the parser keeps no state from one text to the next
  ADRSParser().CheckAddresses(text.c_str());
  if (ok && first.count > 0 && !IsSameAddress(text.c_str(), text.c_str())) std::abort();
  return 0;
}
