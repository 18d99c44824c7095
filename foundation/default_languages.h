// The spelling languages built into the program and the [Languages] section that a new INI
// file receives for them.
#pragma once

#include <ostream>

struct BuiltInLanguage {
  const char* code;
  // Display name, elision flag, custom dictionary, then the main lexicon files.
  const char* lexiconSet;
  int languageId;
};

constexpr BuiltInLanguage kBuiltInLanguages[] = {
    {"enu", "English (American),0,custenu.tlx,mainenu.tlx,mainenu.clx", 1033},
    {"eng", "English (International),0,custeng.tlx,maineng.tlx,maineng.clx", 2057},
    {"frn", "French,1,custfrn.tlx,mainfrn.tlx,mainfrn.clx", 1036},
    {"ger", "German,0,custger.tlx,mainger.tlx,mainger.clx", 1031},
    {"spa", "Spanish,0,custspa.tlx,mainspa.tlx,mainspa.clx", 1034},
    {"itn", "Italian,0,custitn.tlx,mainitn.tlx,mainitn.clx", 1040},
};

// Appends an empty line, "[Languages]" and one code=lexicon set line per built-in language,
// each ended by CR LF. Failures show in the stream's state.
void WriteDefaultLanguages(std::ostream& out);
