// Message text cut at a limit and read word by word for spelling: a cut of UTF-8 text, or of the
// first bytes of one, keeps whole characters and loses at most the one the limit splits; every
// byte of a well-formed character is found in it; in UTF-8 text the words the spelling scans
// take start and end between characters, and each scan moves on.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/text_buf.h"
#include "fuzz/fuzz_home.h"
#include "platform/win/text_codec.h"

namespace {

bool StartsCharacter(std::string_view text, std::size_t p) {
  return p >= text.size() || (static_cast<unsigned char>(text[p]) & 0xC0) != 0x80;
}

void CheckCut(std::string_view text, std::size_t n) {
  const std::size_t cut = Utf8CutLength(text, n);
  if (n >= text.size()) {
    if (cut != text.size()) std::abort();
    return;
  }
  if (cut > n) std::abort();
  if (IsValidUtf8(text) && (!IsValidUtf8(text.substr(0, cut)) || cut + 3 < n)) std::abort();
}

void CheckSequences(std::string_view text) {
  const bool valid = IsValidUtf8(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t start = 0;
    const std::size_t n = Utf8SequenceAt(text, i, start);
    if (n && (start > i || start + n <= i || n > 4 || !IsValidUtf8(text.substr(start, n)))) std::abort();
    if (valid && static_cast<unsigned char>(text[i]) >= 0x80 && n == 0) std::abort();
  }
}

void CheckWords(std::string_view input) {
  TextBuf buffer;
  buffer.Append(input.data(), static_cast<unsigned>(std::min<std::size_t>(input.size(), TextBuf::kMaxLength)));
  const std::string_view text(buffer.GetPtr(0), buffer.GetLength());
  const bool utf8 = IsValidUtf8(text);
  unsigned position = 0;
  for (int words = 0; position < text.size() && words <= static_cast<int>(text.size()); ++words) {
    char word[64];
    const DWORD found = buffer.GetWord(position, word, sizeof word);
    const unsigned start = buffer.FindWordStart(position, true, ">|");
    if (start > text.size() || (utf8 && !StartsCharacter(text, start))) std::abort();
    bool separator = false;
    const unsigned before = position;
    if (buffer.NextWord(position, words % 2 == 0, ">", separator) == 0) break;
    if (position <= before || position > text.size() || (utf8 && !StartsCharacter(text, position))) std::abort();
    if (LOWORD(found) && utf8 && HIWORD(found) < sizeof word - 1 && !IsValidUtf8(std::string_view(word, HIWORD(found))))
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome::Get();
  const std::string_view text = AsText(data, size);
  for (std::size_t n = 0; n <= text.size() && n < 64; ++n) CheckCut(text, n);
  CheckCut(text, text.size() / 2);
  CheckSequences(text);
  CheckWords(text);
  return 0;
}
