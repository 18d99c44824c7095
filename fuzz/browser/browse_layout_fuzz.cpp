// "layout.dat" from damaged bytes: the default layout reads whatever the file holds, every
// arrangement, pane order and splitter position is one the windows can take, and the record it
// writes reads back the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "browser/browse_layout.h"
#include "fuzz/fuzz_home.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome& home = FuzzHome::Get();
  home.Clear();
  WriteFile(home.Path() + "layout.dat", AsText(data, size));
  DefaultLayoutInfo::Forget();
  const LayoutInfo& layout = DefaultLayoutInfo::Get();
  if (layout.arrangement >= kArrangementCount || layout.paneOrder >= kPaneOrderCount) std::abort();
  for (int a = 0; a < kArrangementCount; ++a)
    for (int o = 0; o < kPaneOrderCount; ++o)
      for (int s = 0; s < 2; ++s)
        if (layout.Position(a, o, s) > kLayoutUnits) std::abort();  // a negative one means the default share
  std::uint8_t stored[LayoutInfo::kRecordSize], again[LayoutInfo::kRecordSize];
  layout.Store(stored);
  LayoutInfo copy;
  copy.Load(stored, sizeof stored);
  copy.Store(again);
  if (std::memcmp(stored, again, sizeof stored) != 0) std::abort();
  DefaultLayoutInfo::Forget();
  return 0;
}
