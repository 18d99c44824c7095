// Header values on their way out: the folded value holds every character of the value and only
// adds line breaks before blanks; a line over the limit is left only where no blank past its
// start would fold it within the limit.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_home.h"
#include "store/header_fold.h"

namespace {

std::string WithoutBreaks(const std::string& text) {
  std::string out;
  for (std::string::size_type i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") == 0)
      ++i;
    else
      out += text[i];
  }
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = InputParts(AsText(data, size), 2);
  const std::string name(parts[0].substr(0, 80));
  const std::string value = FoldHeaderValue(std::string(parts[1]));
  const std::string folded = FoldLongHeaderLines(name, value);
  if (WithoutBreaks(folded) != WithoutBreaks(value)) std::abort();
  std::size_t prefix = name.size() + 2;
  for (std::string::size_type start = 0, end; start <= folded.size(); start = end + 2, prefix = 0) {
    end = folded.find("\r\n", start);
    if (end == std::string::npos) end = folded.size();
    if (end < folded.size() && (end + 2 >= folded.size() || !IsBlank(folded[end + 2]))) std::abort();
    if (prefix + (end - start) <= kMaxHeaderLine) continue;
    for (std::string::size_type i = start + 1; i < end && prefix + (i - start) <= kMaxHeaderLine; ++i)
      if (IsBlank(folded[i])) std::abort();
  }
  return 0;
}
