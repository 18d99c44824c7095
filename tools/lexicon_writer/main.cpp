// Builds a language's main lexicons from word lists: the compressed lexicon (".clx") and the
// text lexicon of common misspellings with their corrections (".tlx", type 2).
//
//   kolvi_lexicon_writer LANGUAGE-ID OUT.clx OUT.tlx [--misspellings FILE] WORDLIST...
//
// Word lists are UTF-8, one word a line; words are stored in Windows-1252, and words that it or
// the lexicon's letters cannot hold are skipped and counted.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "compose/spell/compressed_lexicon_writer.h"
#include "compose/spell/spell_chars.h"

namespace {

// Windows-1252 bytes 0x80-0x9F by their Unicode code points; 0 where the byte is unused.
constexpr char32_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool ToWindows1252(char32_t point, char& out) {
  if (point < 0x80 || (point >= 0xA0 && point <= 0xFF)) {
    out = static_cast<char>(point);
    return true;
  }
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] && kHighControls[i] == point) {
      out = static_cast<char>(0x80 + i);
      return true;
    }
  }
  return false;
}

// False when the line is not valid UTF-8 or holds a character Windows-1252 lacks.
bool Utf8ToWindows1252(const std::string& line, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < line.size();) {
    const unsigned char lead = static_cast<unsigned char>(line[i]);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= line.size() + (extra == 0 ? 1 : 0)) return false;
    char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(line[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      point = (point << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    char c;
    if (!ToWindows1252(point, c)) return false;
    out.push_back(c);
  }
  return true;
}

bool ReadLines(const char* path, std::vector<std::string>& lines, std::size_t& unconvertible) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  std::string converted;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (Utf8ToWindows1252(line, converted)) {
      lines.push_back(converted);
    } else {
      ++unconvertible;
    }
  }
  return true;
}

// "word:replacement" lines in the engine's word order.
bool WriteMisspellings(const char* path, int language, std::vector<std::string> pairs) {
  std::sort(pairs.begin(), pairs.end(), [](const std::string& a, const std::string& b) {
    return CompareWordsNoCase(a.substr(0, a.find(':')).c_str(), b.substr(0, b.find(':')).c_str()) < 0;
  });
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "#LID " << language << " 2 " << pairs.size() << "\r\n";
  for (const std::string& pair : pairs) out << pair << "\r\n";
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: " << argv[0] << " LANGUAGE-ID OUT.clx OUT.tlx [--misspellings FILE] WORDLIST...\n";
    return 2;
  }
  const int language = std::atoi(argv[1]);
  const char* clxPath = argv[2];
  const char* tlxPath = argv[3];
  std::vector<std::string> pairs;
  std::vector<std::string> words;
  std::size_t unconvertible = 0;
  for (int i = 4; i < argc; ++i) {
    const bool misspellings = std::strcmp(argv[i], "--misspellings") == 0 && i + 1 < argc;
    const char* path = misspellings ? argv[++i] : argv[i];
    if (!ReadLines(path, misspellings ? pairs : words, unconvertible)) {
      std::cerr << "cannot read " << path << "\n";
      return 1;
    }
  }
  pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [](const std::string& p) { return p[0] == '#' || p.find(':') == std::string::npos; }),
              pairs.end());
  spell::LexiconWriteResult result;
  if (!spell::WriteCompressedLexicon(clxPath, words, language, spell::ChooseFragments(words), result)) {
    std::cerr << clxPath << ": " << result.error << "\n";
    return 1;
  }
  if (!WriteMisspellings(tlxPath, language, pairs)) {
    std::cerr << "cannot write " << tlxPath << "\n";
    return 1;
  }
  std::cout << clxPath << ": " << result.written << " words; skipped " << unconvertible + result.unrepresentable
            << " that the character set or the letter codes cannot hold, " << result.unreachable << " that no check looks up, "
            << result.overflow.size() << " for which a full block had no room\n";
  return 0;
}
