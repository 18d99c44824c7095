#include "foundation/hash_string.h"

#include <algorithm>

namespace {

constexpr std::int32_t kModulus = 33554393;  // 2^25 - 39

// Without a division: with w = q × 2^25 + low, low + 39q is w's remainder give or take one
// modulus, and the remainder keeps w's sign as the division's would.
std::int32_t Step(std::int32_t h, char byte) {
  const auto c = static_cast<std::int32_t>(static_cast<signed char>(byte));
  const auto w = static_cast<std::int32_t>(static_cast<std::uint32_t>(h) * 128u + static_cast<std::uint32_t>(c));
  const std::int32_t t = (w & 0x1FFFFFF) + 39 * (w >> 25);
  const std::int32_t limit = w >= 0 ? kModulus : 1;
  return t >= limit ? t - kModulus : t;
}

std::uint32_t Final(std::int32_t h) { return h == 0 ? 1u : static_cast<std::uint32_t>(h); }

std::int32_t Continue(std::int32_t h, std::string_view text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) h = Step(h, text[i]);
  return h;
}

// Two texts side by side from their common start, each finished alone.
void ContinuePair(std::int32_t& x, std::int32_t& y, std::string_view a, std::string_view b, std::size_t from) {
  const std::size_t both = std::min(a.size(), b.size());
  for (std::size_t i = from; i < both; ++i) {
    x = Step(x, a[i]);
    y = Step(y, b[i]);
  }
  x = Continue(x, a, std::max(from, both));
  y = Continue(y, b, std::max(from, both));
}

}  // namespace

std::uint32_t HashString(const char* text) {
  std::int32_t h = 0;
  for (const char* p = text; *p; ++p) h = Step(h, *p);
  return Final(h);
}

// Each step waits for the one before; four texts side by side keep the processor busy.
void HashStrings(const std::string_view* texts, std::uint32_t* hashes, std::size_t n) {
  std::size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    const std::string_view a = texts[k], b = texts[k + 1], c = texts[k + 2], d = texts[k + 3];
    const std::size_t all = std::min(std::min(a.size(), b.size()), std::min(c.size(), d.size()));
    std::int32_t w = 0, x = 0, y = 0, z = 0;
    for (std::size_t i = 0; i < all; ++i) {
      w = Step(w, a[i]);
      x = Step(x, b[i]);
      y = Step(y, c[i]);
      z = Step(z, d[i]);
    }
    ContinuePair(w, x, a, b, all);
    ContinuePair(y, z, c, d, all);
    hashes[k] = Final(w);
    hashes[k + 1] = Final(x);
    hashes[k + 2] = Final(y);
    hashes[k + 3] = Final(z);
  }
  for (; k + 2 <= n; k += 2) {
    std::int32_t x = 0, y = 0;
    ContinuePair(x, y, texts[k], texts[k + 1], 0);
    hashes[k] = Final(x);
    hashes[k + 1] = Final(y);
  }
  if (k < n) hashes[k] = Final(Continue(0, texts[k], 0));
}

std::uint16_t HashString16(const char* text) {
  std::uint32_t h = HashString(text);
  return static_cast<std::uint16_t>((h >> 16) | (h & 0xFFFF));
}
