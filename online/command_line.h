// Commands to servers are single lines: text from a setting or a message field must not be able
// to end a command early and start another one.
#pragma once

#include <string>

// Throws (message 4799) when the text holds a CR, an LF or a NUL.
void CheckCommandLine(const std::string& text);
