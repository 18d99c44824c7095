#include "compose/attribution.h"

#include <algorithm>
#include <cctype>

#include "store/msg_fields.h"

namespace {

// The token, compared without regard to case over its own length, is the start of the word.
bool StartsWord(std::string_view token, std::string_view word) {
  if (token.size() > word.size()) return false;
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(token[i])) != word[i]) return false;
  }
  return true;
}

// True when the token names the Date field and the source has none.
bool ExpandToken(std::string_view token, const MsgFields& source, std::string_view authorName,
                 std::string_view groupName, std::string& out) {
  if (token.empty()) {
    out += '%';
  } else if (StartsWord(token, "full-name")) {
    out += authorName;
  } else if (StartsWord(token, "newsgroups")) {
    out += groupName;
  } else {
    const int id = FindFieldId(std::string(token).c_str());
    std::string value;
    if (id != kFieldUnknown && source.Get(id, value)) {
      out += value;
    } else {
      return id == kFieldDate;
    }
  }
  return false;
}

// A message without a date leaves out the whole date part of "On %date%, ...": the comma and
// blanks after the token and, when only one word opens the line before it, that word. The text
// after it then opens the line, with a capital when the dropped word had one. Returns where the
// text goes on; a date inside other words stays as it is.
std::size_t LeaveOutDate(std::string_view text, std::size_t next, std::size_t lineStart, std::string& out) {
  const std::string_view lead = std::string_view(out).substr(lineStart);
  const std::size_t wordEnd = lead.find(' ');
  const bool oneWord = wordEnd != std::string_view::npos && wordEnd > 0 &&
                       lead.find_first_not_of(' ', wordEnd) == std::string_view::npos &&
                       std::all_of(lead.begin(), lead.begin() + static_cast<std::ptrdiff_t>(wordEnd),
                                   [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); });
  if (!lead.empty() && !oneWord) return next;
  const bool capital = !lead.empty() && std::isupper(static_cast<unsigned char>(lead[0]));
  out.resize(lineStart);
  if (next < text.size() && text[next] == ',') ++next;
  while (next < text.size() && text[next] == ' ') ++next;
  if (capital && next < text.size() && std::islower(static_cast<unsigned char>(text[next]))) {
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(text[next])));
    ++next;
  }
  return next;
}

}  // namespace

void ExpandAttribution(std::string_view text, const MsgFields& source, std::string_view authorName,
                       std::string_view groupName, std::string& out) {
  std::size_t i = 0;
  std::size_t lineStart = out.size();
  while (i < text.size()) {
    const char c = text[i];
    if (c == '%') {
      std::size_t end = text.find('%', i + 1);
      if (end == std::string_view::npos) end = text.size();
      const bool noDate = ExpandToken(text.substr(i + 1, end - i - 1), source, authorName, groupName, out);
      i = end + 1;
      if (noDate) i = LeaveOutDate(text, i, lineStart, out);
    } else if (c == '\\') {
      if (i + 1 < text.size()) {
        const char next = text[i + 1];
        if (next == 'n' || next == 'N') {
          out += "\r\n";
          lineStart = out.size();
        } else if (next == 't' || next == 'T') {
          out += '\t';
        } else {
          out += next;
        }
      }
      i += 2;
    } else {
      out += c;
      ++i;
    }
  }
}
