// What every fuzz target shares: the platform started headless once per process, a home
// directory with a fresh INI file, message boxes answered by nobody, and the input cut into
// the parts a target needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FuzzHome {
 public:
  // The process's home; the first call starts the platform and opens the INI file.
  static FuzzHome& Get();

  // The home directory, ending with '/'.
  const std::string& Path() const { return path_; }
  // Removes every file of the home except the INI file, and forgets the boxes shown.
  void Clear();

 private:
  FuzzHome();
  std::string path_;
};

// Replaces the file at the path with the bytes.
void WriteFile(const std::string& path, std::string_view bytes);
// The input as text.
std::string_view AsText(const std::uint8_t* data, std::size_t size);
// The input split at every line end (LF, with a CR before it dropped).
std::vector<std::string> InputLines(std::string_view text);
// The input cut into count parts: each part but the last is preceded by its length as a
// little-endian u16, cut short where the input ends.
std::vector<std::string_view> InputParts(std::string_view input, std::size_t count);
