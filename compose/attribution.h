// The attribution line written above the included text of an answer, from a setting such as
// "On %date%, %from% wrote:\n".
#pragma once

#include <string>
#include <string_view>

class MsgFields;

// Appends the expanded text to out. "%token%" writes the author's name when the token starts
// "full-name", the group name when it starts "newsgroups" (either case, over the token's own
// length), else the source header field of that name (nothing when absent or unknown); "%%"
// writes "%". A backslash escapes the next character, "\n" giving CR LF and "\t" a tab. Without a
// Date field "On %date%, " is left out, so the line opens with what follows it.
void ExpandAttribution(std::string_view text, const MsgFields& source, std::string_view authorName,
                       std::string_view groupName, std::string& out);
