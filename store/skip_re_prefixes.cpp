/*
 * Steps over reply prefixes in a loop: "Re: RE:Hi" gives "Hi".
 */
#include "store/skip_re_prefixes.h"

const char* SkipRePrefixes(const char* text) {
  while ((text[0] == 'R' || text[0] == 'r') && (text[1] == 'E' || text[1] == 'e') && text[2] == ':') {
    text += 3;
    while (*text == ' ') ++text;
  }
  return text;
}
