// INI files as users and other programs leave them: whatever the text, reading it back after
// writing it gives the same text, and an edit reads back as made.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_home.h"
#include "platform/win/ini_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome::Get();
  IniDocument document = IniDocument::Parse(AsText(data, size));
  const std::string written = document.Serialize();
  if (IniDocument::Parse(written).Serialize() != written) std::abort();
  const auto sections = document.Sections();
  for (const std::string& section : sections)
    for (const std::string& key : document.Keys(section)) document.Value(section, key);
  if (!sections.empty()) {
    const std::string& section = sections.front();
    document.Set(section, "FuzzKey", "value");
    if (document.Value(section, "FuzzKey") != "value") std::abort();
    document.RemoveKey(section, "FuzzKey");
    document.RemoveSection(sections.back());
  }
  return 0;
}
