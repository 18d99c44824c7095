/*
 * Splits data into 45-byte chunks and turns each into a length character followed by four
 * characters for every three bytes; empty data gives no lines.
 */
#include "tests/support/uuencode.h"

namespace {

char Enc(int v) { return v == 0 ? '`' : static_cast<char>(v + 32); }

}  // namespace

std::vector<std::string> UuEncodeLines(const std::string& data) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < data.size(); at += 45) {
    const std::string chunk = data.substr(at, 45);
    // For "Cat" the length 3 becomes '#' and the bytes become 0V%T, so the line is #0V%T.
    std::string line(1, Enc(static_cast<int>(chunk.size())));
    for (std::size_t i = 0; i < chunk.size(); i += 3) {
      const unsigned char a = chunk[i], b = i + 1 < chunk.size() ? chunk[i + 1] : 0,
                          c = i + 2 < chunk.size() ? chunk[i + 2] : 0;
      line += Enc(a >> 2);
      line += Enc((a & 3) << 4 | b >> 4);
      line += Enc((b & 15) << 2 | c >> 6);
      line += Enc(c & 63);
    }
    lines.push_back(line);
  }
  return lines;
}
