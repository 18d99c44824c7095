/*
 * Sets up one temporary home directory per process and turns the fuzzer's raw bytes into the
 * files, lines and parts that targets read. The first Get() does the costly start; later inputs
 * reuse it, so a target calls Clear() to drop what the previous input left behind.
 */
#include "fuzz/fuzz_home.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "foundation/ini_file.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/platform_init.h"

FuzzHome& FuzzHome::Get() {
  static FuzzHome home;
  return home;
}

FuzzHome::FuzzHome() {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Static, so that the arguments live as long as the platform object that received them.
  static int argc = 1;
  static char name[] = "kolvi_fuzz";
  static char* argv[] = {name, nullptr};
  static PlatformInstance platform(argc, argv, true);
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/kolvi-fuzz-XXXXXX";
  // mkdtemp fills in the X's in place, so pattern holds the real path from here on.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
  OpenIniFile(path_.c_str());
  // The directory goes with the process, however the fuzzer ends it.
  static const std::string removed = pattern;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(removed, ignored);
  });
}

void FuzzHome::Clear() {
  for (const auto& entry : std::filesystem::directory_iterator(path_))
    if (entry.path().filename() != "kolvi.ini") std::filesystem::remove_all(entry.path());
  ResetMessageBoxes();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The view borrows the fuzzer's buffer and copies nothing.
std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

std::vector<std::string> InputLines(std::string_view text) {
  std::vector<std::string> lines;
  // A final LF adds no empty line: "a\n\nb\n" gives "a", "", "b", and empty input gives none.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<std::string_view> InputParts(std::string_view input, std::size_t count) {
  std::vector<std::string_view> parts;
  for (std::size_t i = 0; i + 1 < count; ++i) {
    std::size_t length = 0;
    if (input.size() >= 2) {
      // Bytes 03 00 give length 3; if only "ab" follows, the part is "ab" and later ones are
      // empty.
      length = static_cast<unsigned char>(input[0]) | static_cast<std::size_t>(static_cast<unsigned char>(input[1])) << 8;
      input.remove_prefix(2);
    } else {
      // A lone leftover byte can't hold a length and is dropped.
      input = {};
    }
    parts.push_back(input.substr(0, length));
    input.remove_prefix(std::min(length, input.size()));
  }
  parts.push_back(input);
  return parts;
}
