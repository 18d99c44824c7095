/*
 * Turns text into upper-case hexadecimal through three reversible byte steps, and turns such text
 * back. Scrambling swaps bytes, then chains each byte into the next by XOR, then adds a repeating
 * 16-byte table; unscrambling runs the inverse steps in the opposite order. The steps work in
 * place on a caller's buffer and keep its length, so the hexadecimal text is twice as long as the
 * plain text. A change to one step or to the table needs the matching change in its inverse, and
 * makes text stored earlier unreadable.
 */
#include "foundation/scramble.h"

#include <utility>

namespace {

constexpr unsigned char kScrambleTable[16] = {0x5A, 0x3C, 0x96, 0xE1, 0x27, 0x8B, 0x4D, 0xF0,
                                              0x13, 0x6E, 0xA9, 0xC4, 0x72, 0x08, 0xBF, 0xD5};

// Accepts both letter cases, although ScrambleToHex writes upper case only; -1 marks a character
// that is not a digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Swaps each odd index with its half, in rising order: 1 with 0, 3 with 1, 5 with 2. The swaps
// overlap, so their order matters: abcd becomes bacd and then bdca.
void ScrambleSwapPairs(unsigned char* b, std::size_t n) {
  for (std::size_t i = 1; i < n; i += 2) std::swap(b[i], b[i / 2]);
}

// Works upwards, so each byte is mixed with its already changed neighbour: 1, 2, 4 becomes 1, 3,
// 7.
void ScrambleChainXor(unsigned char* b, std::size_t n) {
  for (std::size_t i = 1; i < n; ++i) b[i] ^= b[i - 1];
}

// The sum wraps modulo 256, which is why the subtraction in UnscrambleSubTable restores every byte
// value.
void ScrambleAddTable(unsigned char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(b[i] + kScrambleTable[i % 16]);
}

void ScrambleValue(unsigned char* b, std::size_t n) {
  ScrambleSwapPairs(b, n);
  ScrambleChainXor(b, n);
  ScrambleAddTable(b, n);
}

void UnscrambleSubTable(unsigned char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(b[i] - kScrambleTable[i % 16]);
}

// Runs from the end down, because each byte needs the still chained value before it: in 1, 3, 7
// the last byte becomes 7 ^ 3 = 4, then the middle one 3 ^ 1 = 2. Nothing happens for n of 0 or 1.
void UnscrambleChainXor(unsigned char* b, std::size_t n) {
  for (std::size_t i = n; i-- > 1;) b[i] ^= b[i - 1];
}

void UnscrambleSwapPairs(unsigned char* b, std::size_t n) {
  // Below two bytes there is no pair, and the start index computed next would wrap around.
  if (n < 2) return;
  // Starts at the highest odd index (3 for n = 4 and for n = 5) and repeats the swaps backwards,
  // so bdca becomes bacd and then abcd. The index is unsigned, so the loop has to stop at 1
  // instead of counting below zero.
  for (std::size_t i = (n % 2 == 0) ? n - 1 : n - 2;; i -= 2) {
    std::swap(b[i], b[i / 2]);
    if (i == 1) break;
  }
}

void UnscrambleValue(unsigned char* b, std::size_t n) {
  UnscrambleSubTable(b, n);
  UnscrambleChainXor(b, n);
  UnscrambleSwapPairs(b, n);
}

std::string ScrambleToHex(const std::string& plain) {
  std::string bytes = plain;
  ScrambleValue(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  // The unsigned type keeps c >> 4 in 0..15 for bytes of 0x80 and above.
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 0x0F];
  }
  return hex;
}

std::string UnscrambleFromHex(const std::string& stored) {
  // Two digits make one byte, so an odd last character is ignored and an empty text gives an empty
  // result.
  std::string bytes(stored.size() / 2, '\0');
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    int high = HexDigit(stored[2 * k]);
    int low = HexDigit(stored[2 * k + 1]);
    if (high < 0 || low < 0) return std::string();
    bytes[k] = static_cast<char>(high * 16 + low);
  }
  UnscrambleValue(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
  // Without a zero byte, find gives npos and the whole text is returned.
  return bytes.substr(0, bytes.find('\0'));
}
