/*
 * Answers a program's WIN.INI queries. A win.ini on disk supplies every section; while there is
 * none, [intl] is built from the user's Qt locale and other sections go to the ordinary profile
 * reader. Integer reads go through the string read, so both sources serve them alike. The path is
 * worked out anew on each call, so a file that appears or disappears changes the next answer.
 */
#include <QLocale>

#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/win/profile_internal.h"
#include "platform/win/text_case.h"
#include "platform/win/text_codec.h"
#include "platform/win/windows.h"

namespace {

// The first variable names the file itself, the second only the folder above kolvi/. Either one
// set but empty counts as unset.
std::string WinIniPath() {
  if (const char* path = std::getenv("KOLVI_WIN_INI"); path && *path) return path;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    return std::string(config) + "/kolvi/win.ini";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.config/kolvi/win.ini";
}

// Program text is bytes: Windows-1252 where the text fits, UTF-8 otherwise.
std::string ProgramText(const QString& text) {
  std::string utf8 = text.toStdString();
  std::string ansi = Utf8ToWindows1252(utf8);
  // A '?' that the source text did not have marks a character Windows-1252 could not hold, so the
  // UTF-8 bytes are kept instead.
  return ansi.find('?') != std::string::npos && utf8.find('?') == std::string::npos ? utf8 : ansi;
}

// A separator that Windows-1252 lacks (a narrow no-break space) reads as a blank.
std::string Separator(const QString& text) {
  std::string ansi = Utf8ToWindows1252(text.left(1).toStdString());
  return ansi.empty() || ansi == "?" ? " " : ansi;
}

// Qt's date formats use the letters of Windows pictures; anything else is not offered.
bool IsDatePicture(const QString& format) {
  // Letters inside quoted literals count too: "d MMM yyyy" passes, but "d 'de' MMMM" is refused
  // for its 'e'.
  for (QChar c : format)
    if (c.isLetter() && c != u'd' && c != u'M' && c != u'y') return false;
  return !format.isEmpty();
}

// WIN.INI's [intl] as the user's locale would give it, in table order.
std::vector<std::pair<std::string, std::string>> IntlFromLocale() {
  QLocale locale = QLocale::system();
  std::vector<std::pair<std::string, std::string>> keys;
  QString time = locale.timeFormat(QLocale::ShortFormat);
  bool hours24 = time.contains(u'H');
  QString currency = locale.toCurrencyString(1.0);
  QString symbol = locale.currencySymbol();
  bool symbolFirst = currency.startsWith(symbol);
  // The character between symbol and amount: in "1,00 €" that is index 6 - 1 - 1 = 4, the space.
  QString between = symbolFirst ? currency.mid(symbol.size(), 1) : currency.mid(currency.size() - symbol.size() - 1, 1);
  bool spaced = !between.isEmpty() && between.at(0).isSpace();
  // Bit 0 says the symbol follows the amount, bit 1 that a space parts them: "$1.00" gives 0,
  // "1,00 €" gives 1 + 2 = 3.
  keys.emplace_back("iCurrency", std::to_string((symbolFirst ? 0 : 1) + (spaced ? 2 : 0)));
  keys.emplace_back("iMeasure", locale.measurementSystem() == QLocale::MetricSystem ? "0" : "1");
  keys.emplace_back("iTime", hours24 ? "1" : "0");
  // A doubled hour letter means a leading zero: "HH:mm" gives 1, "h:mm AP" gives 0.
  keys.emplace_back("iTLZero", (time.startsWith(u"HH") || time.startsWith(u"hh")) ? "1" : "0");
  keys.emplace_back("s1159", ProgramText(locale.amText()));
  keys.emplace_back("s2359", ProgramText(locale.pmText()));
  if (locale.language() != QLocale::C) keys.emplace_back("sCountry", ProgramText(QLocale::territoryToString(locale.territory())));
  if (!symbol.isEmpty()) keys.emplace_back("sCurrency", ProgramText(symbol));
  keys.emplace_back("sDecimal", Separator(locale.decimalPoint()));
  QString longDate = locale.dateFormat(QLocale::LongFormat);
  if (IsDatePicture(longDate)) keys.emplace_back("sLongDate", ProgramText(longDate));
  QString shortDate = locale.dateFormat(QLocale::ShortFormat);
  if (IsDatePicture(shortDate)) keys.emplace_back("sShortDate", ProgramText(shortDate));
  keys.emplace_back("sThousand", Separator(locale.groupSeparator()));
  // The first non-letter is the separator, ':' in "HH:mm"; the break keeps sTime to one entry.
  for (qsizetype i = 0; i < time.size(); ++i) {
    if (!time.at(i).isLetter()) {
      keys.emplace_back("sTime", Separator(time.mid(i, 1)));
      break;
    }
  }
  return keys;
}

bool WinIniExists(const std::string& path) {
  // A directory at the path does not count as a file.
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) {
  std::string path = WinIniPath();
  if (WinIniExists(path) || !section || AnsiCompareNoCase(section, "intl") != 0)
    return ReadProfileString(LoadIniFile(path), section, key, defaultValue, buffer, size);
  auto intl = IntlFromLocale();
  // A null key asks for the names of the section's keys instead of a value.
  if (!key) {
    std::vector<std::string> names;
    for (auto& [name, value] : intl) names.push_back(name);
    return CopyProfileList(names, buffer, size);
  }
  for (auto& [name, value] : intl)
    if (AnsiCompareNoCase(name, key) == 0) return CopyProfileValue(value, buffer, size);
  // A key left out of the table, such as sShortDate with a refused format, ends here with no file
  // to read.
  return ReadProfileString(nullptr, section, key, defaultValue, buffer, size);
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) {
  // A null key would fetch a list of names, which is no number.
  if (!section || !key) return static_cast<UINT>(defaultValue);
  // A marker default tells a missing key from an empty value.
  static const char kMissing[] = "\x01";
  char text[64];
  GetProfileString(section, key, kMissing, text, sizeof text);
  if (std::string(text) == kMissing) return static_cast<UINT>(defaultValue);
  return ProfileIntFromText(text, defaultValue);
}

BOOL WriteProfileString(LPCSTR, LPCSTR, LPCSTR) { return FALSE; }

// When the buffer is too small it stays untouched and the result is the size needed with the
// terminator: a 21-character folder needs 22. Otherwise the result is the length without it.
UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
  const std::string path = WinIniPath();
  const std::size_t cut = path.find_last_of('/');
  // "/win.ini" must give "/" and not an empty string; a bare file name gives the current folder.
  const std::string directory = cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
  if (directory.size() >= size) return static_cast<UINT>(directory.size() + 1);
  directory.copy(buffer, directory.size());
  buffer[directory.size()] = '\0';
  return static_cast<UINT>(directory.size());
}
