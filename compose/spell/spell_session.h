// The engine's process-wide table of sessions and their lexicon slots, shared by the interface
// functions, the check and the suggestion search.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "compose/spell/compressed_lexicon.h"
#include "compose/spell/text_lexicon.h"

namespace spell {

struct SpellSlot {
  enum Kind : std::int16_t { kCompressed = 0, kText = 1 };
  Kind kind = kText;
  int type = kWordList;
  int language = 0;
  // Kept whole; empty for a text lexicon that lives only in memory.
  std::string path;
  std::unique_ptr<TextLexicon> text;
  std::unique_ptr<CompressedLexicon> compressed;
  bool modified = false;
};

bool IsSessionOpen(int session);
// The occupied slot, or null.
SpellSlot* GetSpellSlot(int session, int slot);

}  // namespace spell
