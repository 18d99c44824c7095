/*
 * Rewrites header values so that the line breaks left in them are folds, and splits lines that are
 * too long. The string versions do the work; the MsgFields versions run them over the present
 * fields and store the result back. FoldLongHeaderLines recognizes only CR LF as a line end, so
 * values with lone CRs or LFs need FoldHeaderValue first.
 */
#include "store/header_fold.h"

#include <algorithm>

#include "store/msg_fields.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsAllBlank(const std::string& line) {
  for (char c : line)
    if (!IsBlank(c)) return false;
  return true;
}

}  // namespace

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

std::string FoldHeaderValue(const std::string& value) {
  if (!HasLineBreak(value)) return value;
  std::string folded;
  std::string::size_type start = 0;
  bool first = true;
  // A value ending in a break yields one last empty line here, which is dropped: "a\n\nb\n"
  // becomes "a\r\n b".
  while (start <= value.size()) {
    std::string::size_type end = value.find_first_of("\r\n", start);
    if (end == std::string::npos) end = value.size();
    const std::string line = value.substr(start, end - start);
    if (first) {
      folded = line;
      first = false;
    } else if (!IsAllBlank(line)) {
      folded += IsBlank(line[0]) ? "\r\n" : "\r\n ";
      folded += line;
    }
    if (end < value.size() && value[end] == '\r' && end + 1 < value.size() && value[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return folded;
}

void FoldHeaderValues(MsgFields& fields) {
  for (int id = 0; id < kFieldCount; ++id) {
    std::string value;
    if (fields.Get(id, value) && HasLineBreak(value)) fields.Set(id, FoldHeaderValue(value));
  }
}

std::string FoldLongHeaderLines(const std::string& name, const std::string& value) {
  std::string folded = value;
  std::string::size_type lineStart = 0;
  std::size_t prefix = name.size() + 2;  // "name: " comes before the value's first line
  while (lineStart < folded.size()) {
    std::string::size_type lineEnd = folded.find("\r\n", lineStart);
    if (lineEnd == std::string::npos) lineEnd = folded.size();
    if (prefix + (lineEnd - lineStart) > kMaxHeaderLine) {
      // A continuation line starts with its folding blank, which is no place to fold again.
      const std::string::size_type from = lineStart + 1;
      // room is the last place where a cut keeps the line within the limit: for "Subject" the
      // prefix is 9, so a blank at index 989 leaves exactly 998 characters.
      const std::string::size_type room = lineStart + (kMaxHeaderLine > prefix ? kMaxHeaderLine - prefix : 0);
      std::string::size_type at = std::string::npos;
      for (std::string::size_type i = from; i < lineEnd && i <= room; ++i)
        if (IsBlank(folded[i])) at = i;
      if (at == std::string::npos)
        for (std::string::size_type i = std::max(from, room + 1); i < lineEnd && at == std::string::npos; ++i)
          if (IsBlank(folded[i])) at = i;
      if (at != std::string::npos) {
        folded.insert(at, "\r\n");
        // The rest, starting with its blank, is measured as the next line, so a very long value is
        // folded repeatedly.
        lineEnd = at;
      }
    }
    lineStart = lineEnd + 2;
    prefix = 0;
  }
  return folded;
}

void FoldLongHeaderLines(MsgFields& fields) {
  for (int id = 0; id < kFieldCount; ++id) {
    std::string value;
    if (fields.Get(id, value) && GetFieldName(id)[0]) fields.Set(id, FoldLongHeaderLines(GetFieldName(id), value));
  }
}
