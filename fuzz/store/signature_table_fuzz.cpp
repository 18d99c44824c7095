// "SIG.DAT" from damaged bytes: the signatures load under names that find them, and once saved
// they load again with the same names, texts and body-file names, and save to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "foundation/xerror.h"
#include "fuzz/fuzz_home.h"
#include "store/signature_table.h"

namespace {

using Contents = std::map<std::string, std::pair<std::string, std::string>>;

// A signature with a body file takes its text from there: what "SIG.DAT" held for it is unused.
Contents ContentsOf(SignatureTable& table) {
  Contents contents;
  for (SignatureTableIter it(table); it.IsValid(); it.Next()) {
    const std::string& file = it.Get().GetFileName();
    const std::string text = file.empty() ? it.Get().GetStoredText() : std::string();
    if (!contents.emplace(it.GetName(), std::make_pair(text, file)).second) std::abort();  // a name is held once
    if (it.GetName().find('\0') != std::string::npos || table.Find(it.GetName()) != &it.Get()) std::abort();
  }
  return contents;
}

// Saves the table as it stands: the text of a name that no file can hold only marks it changed.
std::string Saved(SignatureTable& table, const std::string& path) {
  table.SetText("\n", "", "");
  table.Save();
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome& home = FuzzHome::Get();
  home.Clear();
  const std::string path = home.Path() + "SIG.DAT";
  WriteFile(path, AsText(data, size));
  try {
    SignatureTable loaded;
    const Contents contents = ContentsOf(loaded);
    const std::string first = Saved(loaded, path);
    SignatureTable again;
    if (ContentsOf(again) != contents) std::abort();
    if (Saved(again, path) != first) std::abort();
  } catch (const XError&) {
    std::abort();  // the home is writable
  }
  return 0;
}
