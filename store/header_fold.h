// Header values that hold line breaks are written as folded lines, so that a value can never
// end the header early or add header lines of its own.
#pragma once

#include <string>

class MsgFields;

// Every CR, LF or CR LF becomes "\r\n" followed by a blank unless the next line already starts
// with a blank or a tab; empty and all-blank continuation lines, and breaks at the end, are
// dropped.
std::string FoldHeaderValue(const std::string& value);
void FoldHeaderValues(MsgFields& fields);
// True when the text holds a CR or an LF.
bool HasLineBreak(const std::string& text);
