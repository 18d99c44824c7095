// Spell checking speed with the shipped American English lexicons: every word of a full
// 60,000-byte message checked, and suggestions for misspelt words.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "compose/spell/spell_chars.h"
#include "compose/spell/spell_engine.h"

namespace {

// Builds a message from whole copies of a sample text, splits it into words and checks them one by
// one in a single session, then asks the same session for suggestions. Both lexicons have to be
// open before either loop. The clock runs only around the two loops, so loading and splitting are
// not counted, and the suggestions themselves are not looked at.
constexpr std::size_t kMessageBytes = 60000;

const char kText[] =
    "Yesterday I received a letter from my grandmother, who lives in a small village near the mountains. "
    "She wrote that the weather had been unusualy warm for the season, and that her garden was full of "
    "flowers. She hopes to visit us next summer, if her health allows it, and has promised to bring a "
    "basket of apples from her orchard; the children can't wait to see her again.\r\n";

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A word is stored when the first character after it is reached, so the text has to end in
// something other than a letter; kText ends in a line break. The apostrophe counts as a letter,
// which keeps can't as one word.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char ch : text) {
    // Without the cast, a character above 127 could reach IsSpellLetter as a negative number.
    const unsigned char c = static_cast<unsigned char>(ch);
    if (spell::IsSpellLetter(c) || c == '\'') {
      word.push_back(ch);
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

}  // namespace

int main() {
  const int session = SpellOpenSession();
  const std::string dir = KOLVI_BUILD_DIR;
  // A successful open returns the number passed in, so any other result ends the program.
  if (SpellOpenLexicon(session, 3, (dir + "/mainenu.tlx").c_str(), -1) != 3 ||
      SpellOpenLexicon(session, 4, (dir + "/mainenu.clx").c_str(), -1) != 4) {
    std::fprintf(stderr, "the shipped lexicons are missing in %s\n", dir.c_str());
    return 1;
  }
  // Only whole copies are added, so the message stays at or below the limit; the 1 taken off is
  // the terminating zero that sizeof counts.
  std::string message;
  while (message.size() + sizeof kText - 1 <= kMessageBytes) message += kText;
  const std::vector<std::string> words = Words(message);

  char buffer[311];
  int problems = 0;
  auto start = std::chrono::steady_clock::now();
  // Each nonzero result adds one, so this counts words, and a word that recurs in the next copy
  // counts again.
  for (const std::string& word : words) problems += SpellCheckText(session, 0x80000 | 0x8 | 0x4, word.c_str(), buffer, 31) != 0;
  const double checkSeconds = Seconds(std::chrono::steady_clock::now() - start);

  const char* misspelt[] = {"speling", "unusualy", "garedn", "evreyone", "recieving", "accomodation"};
  std::int16_t scores[10];
  start = std::chrono::steady_clock::now();
  for (const char* word : misspelt) SpellSuggest(session, word, -1, buffer, sizeof buffer, scores, 10);
  // Divided by the number of misspelt words, six, to give the time for one.
  const double suggestSeconds = Seconds(std::chrono::steady_clock::now() - start) / (sizeof misspelt / sizeof *misspelt);
  SpellCloseSession(session);

  std::printf("check_words_per_s: %.0f words/s\n", static_cast<double>(words.size()) / checkSeconds);
  std::printf("check_message_ms: %.2f ms\n", checkSeconds * 1000.0);
  std::printf("message_problems: %d words\n", problems);
  std::printf("suggest_ms: %.2f ms\n", suggestSeconds * 1000.0);
  return 0;
}
