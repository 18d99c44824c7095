// The interface functions over the session table; each runs its checks in a fixed order and the
// first that fails gives the result.
#include "compose/spell/spell_engine.h"

#include <array>
#include <new>

#include "compose/spell/spell_check.h"
#include "compose/spell/spell_session.h"
#include "compose/spell/spell_suggest.h"

namespace spell {
namespace {

using Session = std::array<std::unique_ptr<SpellSlot>, kMaxSlots>;

// A null entry is a free session number. A non-null one is an open session owning its 16 slots,
// and a null slot inside it is empty. The table is built on first use and lives until the program
// ends.
std::array<std::unique_ptr<Session>, kMaxSessions>& Sessions() {
  static std::array<std::unique_ptr<Session>, kMaxSessions> sessions;
  return sessions;
}

bool ValidSlotIndex(int slot) { return slot >= 0 && slot < kMaxSlots; }

// Checks nothing: a closed session would be a null dereference here, so callers first pass
// IsSessionOpen and ValidSlotIndex. The reference is to the owning pointer itself, which lets
// callers replace or free the slot through it.
std::unique_ptr<SpellSlot>& SlotEntry(int session, int slot) { return (*Sessions()[static_cast<std::size_t>(session)])[static_cast<std::size_t>(slot)]; }

// Writes a changed text lexicon that has a file.
std::int16_t SaveSlot(SpellSlot& entry) {
  // Compressed lexicons, unchanged ones and those without a path count as success with nothing
  // written. The modified flag falls only after a good Save, so a failed one can be tried again.
  if (entry.modified && entry.kind == SpellSlot::kText && !entry.path.empty()) {
    const std::int16_t rc = entry.text->Save(entry.path.c_str());
    if (rc < 0) return rc;
    entry.modified = false;
  }
  return 0;
}

// Writes a changed text lexicon that has a file, then frees the slot.
std::int16_t CloseSlot(int session, int slot) {
  std::unique_ptr<SpellSlot>& entry = SlotEntry(session, slot);
  // When the save fails the slot stays occupied with its words, so the caller gets the error
  // without losing the changes.
  if (const std::int16_t rc = SaveSlot(*entry); rc < 0) return rc;
  entry.reset();
  return 0;
}

// The checks common to the operations on an existing slot.
std::int16_t CheckSlot(int session, int slot) {
  if (!IsSessionOpen(session)) return kBadSession;
  // An empty slot gives the same code as an index out of range.
  if (!ValidSlotIndex(slot) || !SlotEntry(session, slot)) return kBadSlot;
  return 0;
}

// Adds to CheckSlot the demand for an editable lexicon; a compressed one gives kReadOnlyLexicon.
std::int16_t CheckTextSlot(int session, int slot) {
  if (const std::int16_t rc = CheckSlot(session, slot); rc < 0) return rc;
  return SlotEntry(session, slot)->kind == SpellSlot::kText ? 0 : kReadOnlyLexicon;
}

// Closes what an earlier create or open left in the slot and gives it a fresh record.
std::int16_t PrepareSlot(int session, int slot) {
  if (SlotEntry(session, slot)) {
    // If the old lexicon cannot be saved, the slot is not reused and still holds it.
    if (const std::int16_t rc = CloseSlot(session, slot); rc < 0) return rc;
  }
  SlotEntry(session, slot).reset(new (std::nothrow) SpellSlot);
  return SlotEntry(session, slot) ? 0 : kOutOfMemory;
}

// Tries the text format first. kFileError from its probe ends the attempt, 0 loads the file as
// text, and any other result passes the file on to the compressed probe. The slot's fields are set
// only after a successful load, and on failure SpellOpenLexicon frees the slot.
std::int16_t OpenIntoSlot(SpellSlot& slot, const char* path, std::int32_t cacheLimit) {
  int language = 0;
  int type = 0;
  std::int16_t rc = TextLexicon::Probe(path, language, type);
  if (rc == kFileError) return rc;
  if (rc == 0) {
    TextLexicon* lexicon = nullptr;
    rc = TextLexicon::Load(path, lexicon);
    if (rc < 0) return rc;
    slot.kind = SpellSlot::kText;
    slot.text.reset(lexicon);
    slot.type = lexicon->GetType();
    slot.language = lexicon->GetLanguage();
    return 0;
  }
  if (CompressedLexicon::Probe(path, language) != 0) return kBadLexicon;
  CompressedLexicon* lexicon = nullptr;
  rc = CompressedLexicon::Open(path, cacheLimit, lexicon);
  if (rc < 0) return rc;
  slot.kind = SpellSlot::kCompressed;
  slot.compressed.reset(lexicon);
  // A compressed lexicon is treated as a plain list of correct words, and its language comes from
  // the probe.
  slot.type = kWordList;
  slot.language = language;
  return 0;
}

}  // namespace

bool IsSessionOpen(int session) { return session >= 0 && session < kMaxSessions && Sessions()[static_cast<std::size_t>(session)]; }

// The pointer stays owned by the table and dangles once the slot is closed or refilled or its
// session is closed.
SpellSlot* GetSpellSlot(int session, int slot) {
  if (!IsSessionOpen(session) || !ValidSlotIndex(slot)) return nullptr;
  return SlotEntry(session, slot).get();
}

}  // namespace spell

using namespace spell;

// The lowest free index becomes the session number: with 0 and 1 open and 2 free, the result is 2.
// A failed allocation leaves its entry null and therefore still free.
std::int16_t SpellOpenSession() {
  for (int i = 0; i < kMaxSessions; ++i) {
    if (Sessions()[static_cast<std::size_t>(i)]) continue;
    Sessions()[static_cast<std::size_t>(i)].reset(new (std::nothrow) Session);
    return Sessions()[static_cast<std::size_t>(i)] ? static_cast<std::int16_t>(i) : kOutOfMemory;
  }
  return kNoFreeSession;
}

std::int16_t SpellCloseSession(int session) {
  if (!IsSessionOpen(session)) return kBadSession;
  // Closing a session drops unsaved changes; only closing a slot writes them.
  Sessions()[static_cast<std::size_t>(session)].reset();
  return 0;
}

std::int16_t SpellCreateLexicon(int session, int slot, const char* path, int type, int language) {
  if (!IsSessionOpen(session)) return kBadSession;
  // Relies on the enum's order, with 0 and 2 as its ends. A type of 3 gives kBadLexicon even if
  // the slot index is bad too, because the type is tested first.
  if (type < kReplaceList || type > kSuggestList) return kBadLexicon;
  if (!ValidSlotIndex(slot)) return kBadSlot;
  // What the slot held before is closed at this point, so it is gone even when the creation below
  // fails.
  if (const std::int16_t rc = PrepareSlot(session, slot); rc < 0) return rc;
  SpellSlot& record = *SlotEntry(session, slot);
  record.kind = SpellSlot::kText;
  record.type = type;
  record.language = language;
  // A null path becomes an empty one, which SaveSlot takes to mean no file, so such a lexicon
  // exists only in memory.
  record.path = path ? path : "";
  TextLexicon* lexicon = nullptr;
  const std::int16_t rc = TextLexicon::Create(record.path.c_str(), type, language, lexicon);
  if (rc < 0) {
    SlotEntry(session, slot).reset();
    return rc;
  }
  record.text.reset(lexicon);
  // Success is the slot number, which may be above 0, so callers test for a negative result rather
  // than for zero.
  return static_cast<std::int16_t>(slot);
}

std::int16_t SpellOpenLexicon(int session, int slot, const char* path, std::int32_t cacheLimit) {
  if (!IsSessionOpen(session)) return kBadSession;
  if (!ValidSlotIndex(slot)) return kBadSlot;
  if (const std::int16_t rc = PrepareSlot(session, slot); rc < 0) return rc;
  SpellSlot& record = *SlotEntry(session, slot);
  // A null path is refused only here, after PrepareSlot has already closed the slot's earlier
  // lexicon.
  const std::int16_t rc = path ? OpenIntoSlot(record, path, cacheLimit) : kFileError;
  if (rc < 0) {
    SlotEntry(session, slot).reset();
    return rc;
  }
  record.path = path;
  record.modified = false;
  return static_cast<std::int16_t>(slot);
}

std::int16_t SpellCloseLexicon(int session, int slot) {
  if (const std::int16_t rc = CheckSlot(session, slot); rc < 0) return rc;
  return CloseSlot(session, slot);
}

std::int16_t SpellSaveLexicon(int session, int slot) {
  if (const std::int16_t rc = CheckSlot(session, slot); rc < 0) return rc;
  return SaveSlot(*SlotEntry(session, slot));
}

std::int16_t SpellAddWord(int session, int slot, const char* word, const char* replacement) {
  if (const std::int16_t rc = CheckTextSlot(session, slot); rc < 0) return rc;
  SpellSlot& record = *SlotEntry(session, slot);
  // Only a word list may omit the replacement; the other two types pair each word with one.
  if (record.type != kWordList && !replacement) return kReplacementRequired;
  char key[kMaxWordLength + 1];
  NormalizeWord(word, key);
  if (const std::int16_t rc = record.text->Insert(key, replacement); rc < 0) return rc;
  // Set only after the insertion succeeded, so a rejected word does not cause the file to be
  // rewritten.
  record.modified = true;
  return 0;
}

std::int16_t SpellClearLexicon(int session, int slot) {
  if (const std::int16_t rc = CheckTextSlot(session, slot); rc < 0) return rc;
  SpellSlot& record = *SlotEntry(session, slot);
  record.text->Clear();
  // Marks the lexicon changed even if it was already empty, so with a path the next save or close
  // writes it.
  record.modified = true;
  return 0;
}

std::int16_t SpellCountWords(int session, int slot) {
  if (const std::int16_t rc = CheckSlot(session, slot); rc < 0) return rc;
  const SpellSlot& record = *SlotEntry(session, slot);
  // A compressed lexicon reports 0 whatever it contains, so 0 does not prove that a lexicon is
  // empty.
  return static_cast<std::int16_t>(record.kind == SpellSlot::kText ? record.text->GetCount() : 0);
}

std::int16_t SpellCheckText(int session, std::uint32_t options, const char* word, char* buffer, int bufferSize) {
  if (!IsSessionOpen(session)) return kBadSession;
  return CheckWord(session, options, word, buffer, bufferSize);
}

std::int16_t SpellSuggest(int session, const char* word, int depth, char* buffer, int bufferSize, std::int16_t* scores,
                          int maxCount) {
  if (!IsSessionOpen(session)) return kBadSession;
  return SuggestWords(session, word, depth, buffer, bufferSize, scores, maxCount);
}
