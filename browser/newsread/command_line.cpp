/*
 * Joins program arguments into one line, quoting those with blanks, and takes the first token from
 * such a line.
 */
#include "browser/newsread/command_line.h"

#include <cstring>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<std::string> FirstCommandToken(const char* commandLine) {
  if (!commandLine) return std::nullopt;
  const char* p = commandLine;
  while (IsBlank(*p)) ++p;
  if (!*p) return std::nullopt;
  if (*p == '"') {
    const char* start = ++p;
    while (*p && *p != '"') ++p;
    // Quotes are dropped and blanks kept: "my file" b gives my file. Without a closing quote the
    // token runs to the end.
    return std::string(start, p);
  }
  const char* start = p;
  while (*p && !IsBlank(*p)) ++p;
  return std::string(start, p);
}

std::string JoinCommandLine(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    bool quote = std::strpbrk(argv[i], " \t") != nullptr;
    if (quote) line += '"';
    line += argv[i];
    if (quote) line += '"';
  }
  return line;
}
