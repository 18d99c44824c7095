// "grpprops.dat" from damaged bytes: the defaults read whatever the file holds with every value
// clamped, and the record they write reads back the same.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz/fuzz_home.h"
#include "store/def_group_props.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome& home = FuzzHome::Get();
  home.Clear();
  WriteFile(home.Path() + "grpprops.dat", AsText(data, size));
  DefGroupProps::ReloadDefaults();
  DefGroupProps defaults = DefGroupProps::GetDefaults();
  std::ostringstream first;
  defaults.Write(first);
  std::istringstream in(first.str());
  DefGroupProps again;
  again.Read(in, true);
  std::ostringstream second;
  again.Write(second);
  if (second.str() != first.str()) std::abort();
  // The same bytes as a group's own stored properties.
  std::istringstream own(std::string(AsText(data, size)));
  DefGroupProps().Read(own, false);
  return 0;
}
