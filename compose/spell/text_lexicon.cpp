/*
 * Reads, searches, changes and writes a sorted word list held in memory. Load parses the header,
 * decodes the entries and sorts them once; from then on Insert keeps the order, which the binary
 * search in LowerBound depends on. When the type has replacements, the two vectors run in
 * parallel, so each change to one must be made to the other at the same index. Failures come back
 * as negative codes, and a new lexicon is handed over only when it is complete.
 */
#include "compose/spell/text_lexicon.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "compose/spell/spell_chars.h"
#include "compose/spell/spell_engine.h"
#include "foundation/file_transaction.h"
#include "foundation/xerror.h"

namespace spell {
namespace {

constexpr int kGrowth = 8;
constexpr std::size_t kHeaderFieldChars = 9;
constexpr char kCommentMark = '#';

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// One line without its line end; false at the end of the file.
bool ReadLine(std::FILE* file, std::string& line) {
  line.clear();
  // An int, because a char could not tell EOF from a byte of value 255.
  int c;
  while ((c = std::fgetc(file)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
  if (c == EOF && line.empty()) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// The header's language, type and count: "#", then four fields apart by white space, the
// first skipped; each field counts by its first nine characters.
bool ParseHeader(const std::string& line, int& language, int& type, long& count) {
  if (line.empty() || line[0] != kCommentMark) return false;
  long fields[4] = {};
  std::size_t at = 0;
  for (int field = 0; field < 4; ++field) {
    while (at < line.size() && IsSpellWhite(static_cast<unsigned char>(line[at]))) ++at;
    if (at >= line.size()) return false;
    const std::size_t start = at;
    while (at < line.size() && !IsSpellWhite(static_cast<unsigned char>(line[at]))) ++at;
    // Nine digits stay below the limit of a 32-bit long, so strtol cannot overflow.
    const std::string text = line.substr(start, std::min(at - start, kHeaderFieldChars));
    fields[field] = std::strtol(text.c_str(), nullptr, 10);
  }
  language = static_cast<int>(fields[1]);
  type = static_cast<int>(fields[2]);
  count = fields[3];
  return true;
}

std::string Cut(const std::string& text) { return text.substr(0, kMaxWordLength); }

// Cuts the text to fit and always terminates it: a buffer of 5 receives "repl" from "replacement".
// With a size of 0 or less, buffer is not touched.
void CopyOut(const std::string& text, char* buffer, int bufferSize) {
  if (bufferSize <= 0) return;
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(bufferSize - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

// On success the caller owns result; on failure it is null and the unique_ptr frees the lexicon.
std::int16_t TextLexicon::Create(const char* path, int type, int language, TextLexicon*& result) {
  result = nullptr;
  std::unique_ptr<TextLexicon> lexicon(new (std::nothrow) TextLexicon(type, language));
  if (!lexicon) return kOutOfMemory;
  if (path && *path) {
    const std::int16_t rc = lexicon->Save(path);
    if (rc < 0) return rc;
  }
  result = lexicon.release();
  return 0;
}

std::int16_t TextLexicon::Probe(const char* path, int& language, int& type) {
  File file(std::fopen(path, "rb"));
  if (!file) return kFileError;
  std::string line;
  long count = 0;
  // Only the first 80 characters of the line are considered, so all four fields must begin within
  // them. The range of the type is not tested here, as it is in Load.
  if (!ReadLine(file.get(), line) || !ParseHeader(line.substr(0, 80), language, type, count)) return kBadLexicon;
  return 0;
}

std::int16_t TextLexicon::Load(const char* path, TextLexicon*& result) {
  result = nullptr;
  File file(std::fopen(path, "rb"));
  if (!file) return kFileError;
  std::string line;
  int language = 0;
  int type = 0;
  long count = 0;
  if (!ReadLine(file.get(), line) || !ParseHeader(line, language, type, count) || type < 0 || type > 2) {
    return kBadLexicon;
  }
  if (count < 0 || count + kGrowth > kMaxEntries) return kOutOfMemory;
  std::unique_ptr<TextLexicon> lexicon(new (std::nothrow) TextLexicon(type, language));
  if (!lexicon) return kOutOfMemory;
  // The header's count only sets the starting capacity; further entries are still read, with the
  // capacity raised in steps of 8 up to the limit.
  int capacity = static_cast<int>(count) + kGrowth;
  while (ReadLine(file.get(), line)) {
    if (!DecodeEntryLine(line)) continue;
    if (lexicon->GetCount() == capacity) {
      if (capacity + kGrowth > kMaxEntries) return kOutOfMemory;
      capacity += kGrowth;
    }
    if (lexicon->HasReplacements()) {
      const std::size_t colon = line.find(':');
      // The first colon divides the entry, so "a:b:c" is the word "a" with the replacement "b:c".
      // Without a colon the replacement is empty, which keeps the vectors equally long. Words are
      // cut before the sort, so two that differ only beyond the maximum length count as repeats.
      lexicon->words.push_back(Cut(line.substr(0, colon)));
      lexicon->replacements.push_back(colon == std::string::npos ? std::string() : Cut(line.substr(colon + 1)));
    } else {
      lexicon->words.push_back(Cut(line));
    }
  }
  // Without this test a read that broke off midway would pass for a shorter list.
  if (std::ferror(file.get())) return kFileError;
  lexicon->SortAndDeduplicate();
  result = lexicon.release();
  return 0;
}

// "##tag" becomes "#tag", while "#tag" is a comment and is left unchanged.
bool TextLexicon::DecodeEntryLine(std::string& line) {
  if (line.empty() || line[0] != kCommentMark) return true;
  if (line.size() < 2 || line[1] != kCommentMark) return false;
  line.erase(0, 1);
  return true;
}

void TextLexicon::SortAndDeduplicate() {
  // Sorts indexes instead of words, so that each replacement can follow its word.
  std::vector<std::size_t> order(words.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto less = [this](std::size_t a, std::size_t b) { return CompareWordsNoCase(words[a].c_str(), words[b].c_str()) < 0; };
  // Must be stable: among equal words the earliest in the file comes first, and the loop below
  // keeps that one. "Apple", "bat", "apple" ends as "Apple", "bat".
  std::stable_sort(order.begin(), order.end(), less);
  std::vector<std::string> sortedWords;
  std::vector<std::string> sortedReplacements;
  for (std::size_t i : order) {
    if (!sortedWords.empty() && CompareWordsNoCase(sortedWords.back().c_str(), words[i].c_str()) == 0) continue;
    sortedWords.push_back(std::move(words[i]));
    if (HasReplacements()) sortedReplacements.push_back(std::move(replacements[i]));
  }
  words = std::move(sortedWords);
  replacements = std::move(sortedReplacements);
}

std::int16_t TextLexicon::Save(const char* path) const {
  try {
    FileTransBase transaction((std::string(path) + ".tmp").c_str(), FileTransBase::kFullPath);
    File file(std::fopen(transaction.GetTempPath().c_str(), "wb"));
    if (!file) return kFileError;
    bool ok = std::fprintf(file.get(), "#LID %d %d %d\r\n", language, type, GetCount()) > 0;
    for (std::size_t i = 0; ok && i < words.size(); ++i) {
      // The first failed write ends the chain and, through ok, the loop. Only the word can stand
      // at the start of a line, so only its "#" is doubled, never one in a replacement.
      ok = (words[i][0] != kCommentMark || std::fputc(kCommentMark, file.get()) != EOF) &&
           std::fputs(words[i].c_str(), file.get()) >= 0 &&
           (!HasReplacements() || (std::fputc(':', file.get()) != EOF && std::fputs(replacements[i].c_str(), file.get()) >= 0)) &&
           std::fputs("\r\n", file.get()) >= 0;
    }
    ok = std::fflush(file.get()) == 0 && ok;
    // Closing can still report a failed write, so it is checked, and it has to come before Commit
    // puts the file in place. The release keeps FileCloser from closing it a second time.
    if (std::fclose(file.release()) != 0 || !ok) return kFileError;
    transaction.Commit(path, nullptr);
  } catch (const XError&) {
    return kFileError;
  }
  return 0;
}

// Entries before low are smaller than word and those from high on are not, until the two meet. In
// "ant", "cat", "dog" a search for "bee" ends at 1, the place to insert it; a word beyond the last
// entry gives the size of the list.
std::size_t TextLexicon::LowerBound(const char* word, bool& found) const {
  std::size_t low = 0;
  std::size_t high = words.size();
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    if (CompareWordsNoCase(words[middle].c_str(), word) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  found = low < words.size() && CompareWordsNoCase(words[low].c_str(), word) == 0;
  return low;
}

std::int16_t TextLexicon::Find(const char* word, char* buffer, int bufferSize) const {
  bool found = false;
  const std::size_t at = LowerBound(word, found);
  if (!found) return kWordNotFound;
  // A list without replacements also returns 0 for a known word, but leaves buffer as it was.
  if (HasReplacements()) CopyOut(replacements[at], buffer, bufferSize);
  return 0;
}

std::int16_t TextLexicon::Insert(const char* word, const char* replacement) {
  bool found = false;
  const std::size_t at = LowerBound(word, found);
  // A word already present keeps its old replacement and counts as success, even when the list is
  // full.
  if (found) return 0;
  if (GetCount() >= kMaxEntries) return kOutOfMemory;
  words.insert(words.begin() + static_cast<std::ptrdiff_t>(at), Cut(word));
  if (HasReplacements()) {
    replacements.insert(replacements.begin() + static_cast<std::ptrdiff_t>(at), Cut(replacement ? replacement : ""));
  }
  return 0;
}

void TextLexicon::Clear() {
  words.clear();
  replacements.clear();
}

}  // namespace spell
