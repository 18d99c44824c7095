// The first token of the program's command line: the INI file or its directory.
#pragma once

#include <optional>
#include <string>

// Blanks and tabs are skipped; a token in double quotes runs to the closing quote (which may be
// missing) and keeps its blanks; otherwise it runs to the next blank or tab.
std::optional<std::string> FirstCommandToken(const char* commandLine);

// The command line as one text: arguments holding a blank or tab are put in double quotes.
std::string JoinCommandLine(int argc, char** argv);
