#include "compose/attribution.h"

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

void ExpandToken(std::string_view token, const MsgFields& source, std::string_view authorName,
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
    if (id != kFieldUnknown && source.Get(id, value)) out += value;
  }
}

}  // namespace

void ExpandAttribution(std::string_view text, const MsgFields& source, std::string_view authorName,
                       std::string_view groupName, std::string& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '%') {
      std::size_t end = text.find('%', i + 1);
      if (end == std::string_view::npos) end = text.size();
      ExpandToken(text.substr(i + 1, end - i - 1), source, authorName, groupName, out);
      i = end + 1;
    } else if (c == '\\') {
      if (i + 1 < text.size()) {
        const char next = text[i + 1];
        if (next == 'n' || next == 'N')
          out += "\r\n";
        else if (next == 't' || next == 'T')
          out += '\t';
        else
          out += next;
      }
      i += 2;
    } else {
      out += c;
      ++i;
    }
  }
}
