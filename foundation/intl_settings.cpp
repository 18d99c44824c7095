/*
 * Reads the number, date and time formats and the keyboard speed into one static cache. Getters
 * and setters all reach it through Loaded(), so whichever runs first triggers the load. A change
 * notice for a relevant section reloads every value at once, which also discards whatever the
 * setters had placed in the cache. The text getters return pointers into the cached strings, so
 * callers should use them before the next reload.
 */
#include "foundation/intl_settings.h"

#include <strings.h>

#include <string>

#include "foundation/ini_access.h"
#include "foundation/win_change.h"
#include "platform/win/win_sys_params.h"

namespace {

constexpr char kIntl[] = "Intl";
// The read buffer adds one byte to this for the terminating zero.
constexpr int kTextLimit = 30;

// The order must match kNumberKeys, because LoadIntlSettings fills numbers[i] from entry i;
// kNumbers stays last to give the array size.
enum NumberIndex { kCountry, kCurrDigits, kCurrency, kDigits, kLZero, kMeasure, kNegCurr, kTime, kTLZero, kNumbers };
enum TextIndex {
  kAm, kPm, kCountryName, kCurrencySymbol, kDecimal, kLanguage, kLongDate, kShortDate, kThousand, kTimeSep, kTexts
};

struct NumberKey {
  const char* key;
  int defaultValue;
};
constexpr NumberKey kNumberKeys[kNumbers] = {{"iCountry", 1}, {"iCurrDigits", 2}, {"iCurrency", 0},
                                             {"iDigits", 2},  {"iLZero", 0},      {"iMeasure", 1},
                                             {"iNegCurr", 0}, {"iTime", 0},       {"iTLZero", 0}};

struct TextKey {
  const char* key;
  const char* defaultValue;
};
// Paired by position with TextIndex: entry 4, "sDecimal", fills texts[kDecimal].
constexpr TextKey kTextKeys[kTexts] = {
    {"s1159", "AM"},     {"s2359", "PM"},       {"sCountry", "United States"}, {"sCurrency", "$"},
    {"sDecimal", "."},   {"sLanguage", "enu"},  {"sLongDate", "dddd, MMMM dd, yyyy"},
    {"sShortDate", "M/d/yy"}, {"sThousand", ","}, {"sTime", ":"}};

struct IntlCache {
  bool loaded = false;
  int numbers[kNumbers] = {};
  std::string texts[kTexts];
  int keyboardSpeed = 0;
};

IntlCache& Cache() {
  static IntlCache cache;
  return cache;
}

// LoadIntlSettings works on Cache() directly; going through Loaded() there would recurse, as the
// flag is set only at the end of the load.
IntlCache& Loaded() {
  if (!Cache().loaded) LoadIntlSettings();
  return Cache();
}

// An empty text gives a zero character, so callers of the single-character getters must allow for
// it.
char FirstChar(TextIndex i) { return Loaded().texts[i].empty() ? '\0' : Loaded().texts[i][0]; }

// Reloads the cache when WIN.INI's Intl or Windows section changes; it lives for the run.
class ConfigChange : public WinChange {
 public:
  // A null section is taken as a change to anything and reloads too; section names compare without
  // regard to case.
  void WinIniChange(const char* section) override {
    if (!section || strcasecmp(section, "Intl") == 0 || strcasecmp(section, "Windows") == 0) LoadIntlSettings();
  }
};

ConfigChange configChange;

}  // namespace

void LoadIntlSettings() {
  IntlCache& c = Cache();
  for (int i = 0; i < kNumbers; ++i) c.numbers[i] = ProfileGetInt(kIntl, kNumberKeys[i].key, kNumberKeys[i].defaultValue);
  char buffer[kTextLimit + 1];
  for (int i = 0; i < kTexts; ++i)
    c.texts[i] = ProfileGetString(kIntl, kTextKeys[i].key, kTextKeys[i].defaultValue, buffer, sizeof buffer);
  UINT speed = 0;
  // A failed query stores speed 0 and the load still counts as done, so it is not tried again
  // until the next reload.
  c.keyboardSpeed = SystemParametersInfo(SPI_GETKEYBOARDSPEED, 0, &speed, 0) ? static_cast<int>(speed) : 0;
  c.loaded = true;
}

int IntlCurrDigits() { return Loaded().numbers[kCurrDigits]; }
int IntlCurrency() { return Loaded().numbers[kCurrency]; }
int IntlDigits() { return Loaded().numbers[kDigits]; }
int IntlLZero() { return Loaded().numbers[kLZero]; }
int IntlMeasure() { return Loaded().numbers[kMeasure]; }
int IntlNegCurr() { return Loaded().numbers[kNegCurr]; }
int IntlTime() { return Loaded().numbers[kTime]; }
int IntlTLZero() { return Loaded().numbers[kTLZero]; }
const char* IntlAmText() { return Loaded().texts[kAm].c_str(); }
const char* IntlPmText() { return Loaded().texts[kPm].c_str(); }
const char* IntlCountry() { return Loaded().texts[kCountryName].c_str(); }
const char* IntlCurrencySymbol() { return Loaded().texts[kCurrencySymbol].c_str(); }
char IntlDecimalChar() { return FirstChar(kDecimal); }
const char* IntlLanguage() { return Loaded().texts[kLanguage].c_str(); }
const char* IntlLongDate() { return Loaded().texts[kLongDate].c_str(); }
const char* IntlShortDate() { return Loaded().texts[kShortDate].c_str(); }
char IntlThousandChar() { return FirstChar(kThousand); }
char IntlTimeChar() { return FirstChar(kTimeSep); }
int KeyboardSpeed() { return Loaded().keyboardSpeed; }

void SetIntlCurrDigits(int value) { Loaded().numbers[kCurrDigits] = value; }
void SetIntlCurrency(int value) { Loaded().numbers[kCurrency] = value; }
void SetIntlNegCurr(int value) { Loaded().numbers[kNegCurr] = value; }
// Replaces only the first character and keeps any that follow; an empty text becomes the single
// character c.
void SetIntlDecimalChar(char c) {
  std::string& text = Loaded().texts[kDecimal];
  if (text.empty()) text = std::string(1, c);
  else text[0] = c;
}
