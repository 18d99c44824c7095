// Uuencoded attachments as servers send them, article by article: the decoder cuts the reply
// into lines, writes what lies between "begin" and "end" into the output folder and nowhere
// else, under a short name that its rules made from the begin line.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/xerror.h"
#include "fuzz/fuzz_home.h"
#include "online/binary_task_stream.h"
#include "store/uu_file_name.h"

namespace {

// At most eight characters, a dot and three; nothing that leaves the folder or hides the file.
void CheckShortName(const std::string& name) {
  const std::size_t dot = name.find('.');
  const std::size_t stem = dot == std::string::npos ? name.size() : dot;
  if (name.empty() || stem == 0 || stem > 8 || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos || (dot != std::string::npos && (name.size() - dot - 1 > 3 || name.find('.', dot + 1) != std::string::npos)))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome& home = FuzzHome::Get();
  home.Clear();
  const std::string output = home.Path() + "out/";
  std::filesystem::create_directory(output);
  std::string_view text = AsText(data, size);
  try {
    BinaryTaskStream stream(output, nullptr);
    // Each article of the file ends with its terminating dot line.
    constexpr std::string_view kEnd = "\r\n.\r\n";
    for (bool first = true; !text.empty(); first = false) {
      if (!first) stream.NextSection();
      const std::size_t end = text.find(kEnd);
      const std::string_view section = text.substr(0, end == std::string_view::npos ? text.size() : end + kEnd.size());
      stream.OnData(section.data(), static_cast<int>(section.size()));
      text.remove_prefix(section.size());
    }
    std::string path;
    if (stream.Finish(path) == 0) {
      if (std::filesystem::path(path).parent_path() != std::filesystem::path(output).parent_path()) std::abort();
      CheckShortName(std::filesystem::path(path).filename().string());
    }
  } catch (const XError&) {
  }
  for (const auto& entry : std::filesystem::directory_iterator(home.Path()))
    if (entry.path().filename() != "out" && entry.path().filename() != "kolvi.ini") std::abort();
  std::string beginName(AsText(data, size).substr(0, 300));
  CheckShortName(UuShortName(beginName));
  return 0;
}
