// An editable word list kept whole in memory in the engine's word order, optionally with a
// replacement per word; its file is a header line and one entry per line. A line that begins
// with "#" is a comment, so an entry that begins with "#" is written with a second "#" before it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace spell {

class TextLexicon {
 public:
  // Arrays of 31-byte entries must stay within 65,535 bytes.
  static constexpr int kMaxEntries = 2114;

  // With a non-empty path, creates or truncates the file with a header of count 0.
  static std::int16_t Create(const char* path, int type, int language, TextLexicon*& result);
  // The language and type from the header, or -4 / -6.
  static std::int16_t Probe(const char* path, int& language, int& type);
  // The entries are put in the engine's word order and a repeated word keeps its first entry.
  static std::int16_t Load(const char* path, TextLexicon*& result);
  // Written through a temporary file, so a failed save keeps the old file.
  std::int16_t Save(const char* path) const;
  // Turns an entry line of the file into its entry; false for a comment line.
  static bool DecodeEntryLine(std::string& line);

  // -3 when absent; when present, copies the replacement (if any) into buffer.
  std::int16_t Find(const char* word, char* buffer, int bufferSize) const;
  std::int16_t Insert(const char* word, const char* replacement);
  void Clear();

  int GetType() const { return type; }
  int GetLanguage() const { return language; }
  int GetCount() const { return static_cast<int>(words.size()); }
  bool HasReplacements() const { return type != 1; }
  const std::string& GetWord(int i) const { return words[static_cast<std::size_t>(i)]; }

 private:
  TextLexicon(int type, int language) : type(type), language(language) {}
  // The index of the first entry not smaller than word; found tells whether it is equal.
  std::size_t LowerBound(const char* word, bool& found) const;
  void SortAndDeduplicate();

  int type;
  int language;
  std::vector<std::string> words;
  std::vector<std::string> replacements;
};

}  // namespace spell
