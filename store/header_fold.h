// Header values that hold line breaks are written as folded lines, so that a value can never
// end the header early or add header lines of its own.
#pragma once

#include <cstddef>
#include <string>

class MsgFields;

// Every CR, LF or CR LF becomes "\r\n" followed by a blank unless the next line already starts
// with a blank or a tab; empty and all-blank continuation lines, and breaks at the end, are
// dropped.
std::string FoldHeaderValue(const std::string& value);
void FoldHeaderValues(MsgFields& fields);
// Servers refuse a header line over 998 characters (a follow-up deep in a thread carries up to
// 1000 characters of References): each such line of "name: value" is folded before a blank, at
// the last one that keeps the line within the limit, or at the first one when none does. A line
// without a blank to fold at stays whole.
constexpr std::size_t kMaxHeaderLine = 998;
std::string FoldLongHeaderLines(const std::string& name, const std::string& value);
void FoldLongHeaderLines(MsgFields& fields);
// True when the text holds a CR or an LF.
bool HasLineBreak(const std::string& text);
