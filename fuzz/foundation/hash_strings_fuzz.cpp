// Subjects, message-ids and references hashed side by side give, for any bytes and any count,
// each text's hash as one step after another of the definition computes it: h = (h × 128 + c)
// mod 33,554,393 in wrapping signed 32-bit arithmetic, the byte signed, a final 0 taken as 1.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/hash_string.h"
#include "fuzz/fuzz_home.h"

namespace {

std::uint32_t Defined(std::string_view text) {
  std::int32_t h = 0;
  for (const char c : text) {
    const auto w = static_cast<std::int32_t>(static_cast<std::uint32_t>(h) * 128u +
                                             static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c))));
    h = w % 33554393;
  }
  return h == 0 ? 1u : static_cast<std::uint32_t>(h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> texts = InputLines(AsText(data, size));
  for (std::string& text : texts) std::erase(text, '\0');
  const std::vector<std::string_view> views(texts.begin(), texts.end());
  std::vector<std::uint32_t> hashes(views.size() + 1, 0);
  // Every count up to all of them, so that every mix of fours, pairs and a last one is taken.
  for (std::size_t n = 0; n <= views.size() && n <= 9; ++n) {
    HashStrings(views.data(), hashes.data(), n);
    for (std::size_t k = 0; k < n; ++k)
      if (hashes[k] != Defined(views[k]) || hashes[k] != HashString(texts[k].c_str())) std::abort();
  }
  HashStrings(views.data(), hashes.data(), views.size());
  for (std::size_t k = 0; k < views.size(); ++k)
    if (hashes[k] != Defined(views[k])) std::abort();
  return 0;
}
