// The text of an INI file as lines, with the lookups and edits of the profile functions.
// Every line the edits do not touch, comments and blank lines included, keeps its place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniDocument {
 public:
  // Lines may end in LF or CR LF; a final line without an end counts.
  static IniDocument Parse(std::string_view text);
  // Every line ends in CR LF.
  std::string Serialize() const;

  // The value of the first line of the key in any section of the name, blanks around it removed.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  std::vector<std::string> Keys(std::string_view section) const;
  std::vector<std::string> Sections() const;

  void Set(std::string_view section, std::string_view key, std::string_view value);
  void RemoveKey(std::string_view section, std::string_view key);
  void RemoveSection(std::string_view section);

 private:
  struct Line {
    std::string text;
    enum Kind { Other, Section, Key } kind = Other;
    std::string name;  // section or key name, blanks removed
  };
  static Line Classify(std::string text);
  // Lines [begin, end) of each section of the name, the header line included.
  std::vector<std::pair<std::size_t, std::size_t>> SectionRanges(std::string_view section) const;
  std::size_t SectionEnd(std::size_t header) const;

  std::vector<Line> lines_;
};
