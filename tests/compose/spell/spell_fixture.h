// Small lexicons for engine tests: a session whose slots the test fills from word lists it
// writes itself, closed when the test ends.
#pragma once

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

class SpellSessionFixture {
 public:
  SpellSessionFixture();
  ~SpellSessionFixture();

  int Session() const { return session; }
  // A ".clx" of the words opened into slot; returns the file's path.
  std::string OpenCompressed(int slot, const std::vector<std::string>& words, int cacheLimit = -1);
  // A ".tlx" of the given lines after its header opened into slot.
  std::string OpenText(int slot, int type, const std::vector<std::string>& lines);

  // The result bits of a lookup-only check.
  int Check(const char* word, unsigned options = 0x80000);
  // The words SpellSuggest gives at depth -1.
  std::vector<std::string> Suggest(const char* word, int maxCount = 10);

  TempDir dir;

 private:
  int session;
  int files = 0;
};

// The path of a lexicon the build made, in the program's shared directory.
std::string ShippedLexicon(const char* name);
