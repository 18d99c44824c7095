#include "store/header_fold.h"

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
