/*
 * Parses INI text into a flat list of lines, each holding its full text and, for headers and keys,
 * a trimmed name. Sections are not stored as objects: lookups and edits first work out index
 * ranges from the header lines, then scan inside them. Changed or added lines go through the same
 * classification as parsed ones, so text and name stay in step. Any insertion or removal shifts
 * the indexes after it, so ranges worked out earlier must not be relied on past that point.
 */
#include "platform/win/ini_document.h"

#include "platform/win/text_case.h"

namespace {

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Names match without regard to case, for sections and keys alike.
bool SameName(std::string_view a, std::string_view b) { return AnsiCompareNoCase(a, b) == 0; }

}  // namespace

IniDocument::Line IniDocument::Classify(std::string text) {
  Line line;
  std::string_view t = Trim(text);
  if (!t.empty() && t.front() == '[') {
    std::size_t close = t.find(']');
    line.kind = Line::Section;
    // The name starts at index 1, hence the length close - 1: in "[ab]" the bracket is at 3 and
    // two characters are taken. Without a closing bracket the rest of the line is the name, and
    // text after the bracket is ignored.
    line.name = std::string(Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
  } else if (!t.empty() && t.front() != ';') {
    std::size_t eq = t.find('=');
    // A line without an equals sign stays Other: it is written back as it was, but no lookup finds
    // it.
    if (eq != std::string_view::npos) {
      line.kind = Line::Key;
      line.name = std::string(Trim(t.substr(0, eq)));
    }
  }
  // Moved only now, because t is a view into text and must not be used once the string has been
  // moved from.
  line.text = std::move(text);
  return line;
}

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument doc;
  std::size_t start = 0;
  // A final line end adds no empty line: "a\n" gives one line, and so does "a".
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    doc.lines_.push_back(Classify(std::string(line)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return doc;
}

std::string IniDocument::Serialize() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    // The ends were stripped in parsing, so a file that used LF alone comes back with CR LF
    // throughout.
    out += "\r\n";
  }
  return out;
}

std::size_t IniDocument::SectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines_.size() && lines_[i].kind != Line::Section) ++i;
  return i;
}

// A section name may occur more than once; each occurrence gives its own range, in file order.
std::vector<std::pair<std::size_t, std::size_t>> IniDocument::SectionRanges(std::string_view section) const {
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Line::Section && SameName(lines_[i].name, section)) ranges.emplace_back(i, SectionEnd(i));
  return ranges;
}

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const {
  for (auto [begin, end] : SectionRanges(section))
    for (std::size_t i = begin + 1; i < end; ++i)
      if (lines_[i].kind == Line::Key && SameName(lines_[i].name, key)) {
        std::string_view t = lines_[i].text;
        // Splits at the first equals sign, so "k = a=b" gives "a=b". A Key line always has one, or
        // Classify would not have made it a key.
        return std::string(Trim(t.substr(t.find('=') + 1)));
      }
  return std::nullopt;
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  for (auto [begin, end] : SectionRanges(section))
    for (std::size_t i = begin + 1; i < end; ++i)
      if (lines_[i].kind == Line::Key) keys.push_back(lines_[i].name);
  return keys;
}

std::vector<std::string> IniDocument::Sections() const {
  std::vector<std::string> sections;
  for (const Line& line : lines_)
    if (line.kind == Line::Section) sections.push_back(line.name);
  return sections;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  auto ranges = SectionRanges(section);
  for (auto [begin, end] : ranges)
    for (std::size_t i = begin + 1; i < end; ++i)
      if (lines_[i].kind == Line::Key && SameName(lines_[i].name, key)) {
        // Keeps the key's spelling from the file but not the blanks around the equals sign:
        // setting "foo" to 2 on "Foo = 1" gives "Foo=2".
        lines_[i] = Classify(lines_[i].name + "=" + std::string(value));
        return;
      }
  Line line = Classify(std::string(key) + "=" + std::string(value));
  if (!ranges.empty()) {
    // After the section's last line that is not blank, so that a blank line before the next
    // section stays where it was.
    auto [begin, end] = ranges.front();
    // With the header at 0, a key at 1, a blank at 2 and the next header at 3, this starts at 3
    // and steps back to 2. The bound begin + 1 keeps the new line below its header even if only
    // blanks follow.
    std::size_t at = end;
    while (at > begin + 1 && Trim(lines_[at - 1].text).empty()) --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    return;
  }
  // A new section is set off by one blank line, unless the document is empty or already ends in a
  // blank one.
  if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back(Classify(""));
  lines_.push_back(Classify("[" + std::string(section) + "]"));
  lines_.push_back(std::move(line));
}

void IniDocument::RemoveKey(std::string_view section, std::string_view key) {
  for (auto [begin, end] : SectionRanges(section))
    for (std::size_t i = begin + 1; i < end; ++i)
      if (lines_[i].kind == Line::Key && SameName(lines_[i].name, key)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
        // Returning at once matters: the erase has shifted the lines, so the ranges of this loop
        // no longer fit.
        return;
      }
}

void IniDocument::RemoveSection(std::string_view section) {
  auto ranges = SectionRanges(section);
  // Goes from last to first so that the earlier ranges stay valid. With ranges 0 to 2 and 5 to 7,
  // erasing the first one first would move the second to 3 to 5. Comments and blank lines up to
  // the next header go too.
  for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(it->first),
                 lines_.begin() + static_cast<std::ptrdiff_t>(it->second));
}
