// A user's word list (its header line, then a word or "word:replacement" a line) from damaged
// bytes: it loads or is refused, every word it holds is found in it, and the list it saves, with
// a word added that begins with "#", loads again with the same words and saves the same bytes.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "compose/spell/spell_engine.h"
#include "compose/spell/text_lexicon.h"
#include "fuzz/fuzz_home.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::unique_ptr<spell::TextLexicon> Load(const std::string& path) {
  spell::TextLexicon* loaded = nullptr;
  const std::int16_t rc = spell::TextLexicon::Load(path.c_str(), loaded);
  if ((rc == 0) != (loaded != nullptr)) std::abort();
  return std::unique_ptr<spell::TextLexicon>(loaded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome& home = FuzzHome::Get();
  home.Clear();
  const std::string path = home.Path() + "user.tlx";
  WriteFile(path, AsText(data, size));
  int language = 0, type = 0;
  spell::TextLexicon::Probe(path.c_str(), language, type);
  std::unique_ptr<spell::TextLexicon> lexicon = Load(path);
  if (!lexicon) return 0;
  char replacement[spell::kMaxWordLength + 1];
  for (int i = 0; i < lexicon->GetCount(); ++i)
    if (lexicon->Find(lexicon->GetWord(i).c_str(), replacement, sizeof replacement) != 0) std::abort();
  // A word the user adds that begins like a comment line must come back too.
  const std::string added = "#" + (lexicon->GetCount() > 0 ? lexicon->GetWord(0) : std::string());
  if (lexicon->Insert(added.c_str(), "") != 0 && lexicon->GetCount() < spell::TextLexicon::kMaxEntries) std::abort();
  const std::string saved = home.Path() + "saved.tlx";
  if (lexicon->Save(saved.c_str()) != 0) std::abort();
  std::unique_ptr<spell::TextLexicon> again = Load(saved);
  if (!again || again->GetCount() != lexicon->GetCount()) std::abort();
  for (int i = 0; i < lexicon->GetCount(); ++i)
    if (again->Find(lexicon->GetWord(i).c_str(), replacement, sizeof replacement) != 0) std::abort();
  const std::string resaved = home.Path() + "resaved.tlx";
  if (again->Save(resaved.c_str()) != 0 || ReadFile(resaved) != ReadFile(saved)) std::abort();
  return 0;
}
