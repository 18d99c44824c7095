// The layer's one collation of ANSI (Windows-1252) text; win_string.h describes it.
#pragma once

#include <string_view>

int AnsiCollate(std::string_view a, std::string_view b, bool ignoreCase);
// Writes text.size() bytes, none of them 0, to out: their plain byte order (shorter first on a
// common start) is the first level of AnsiCollate, so texts whose bytes differ are in the order
// AnsiCollate gives them, with or without case; texts that differ only in case and accents get
// the same bytes. A sort that compares many texts makes these once per text.
void AnsiPrimaryCollationKey(std::string_view text, char* out);
bool AnsiIsLetter(unsigned char c);
