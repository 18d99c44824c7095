/*
 * Writes the languages in table order, one line for each entry.
 */
#include "foundation/default_languages.h"

void WriteDefaultLanguages(std::ostream& out) {
  out << "\r\n[Languages]\r\n";
  for (const BuiltInLanguage& language : kBuiltInLanguages) out << language.code << '=' << language.lexiconSet << "\r\n";
}
