// Subjects are compared and answered without their reply prefixes.
#pragma once

// The text past any number of leading "Re:" prefixes (either case), each with the blanks after
// it. The text itself is not changed.
const char* SkipRePrefixes(const char* text);
inline char* SkipRePrefixes(char* text) { return const_cast<char*>(SkipRePrefixes(static_cast<const char*>(text))); }
