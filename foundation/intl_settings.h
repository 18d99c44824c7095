// A cache of WIN.INI's [Intl] section (number formats, date and time pictures, AM and PM
// texts, the language code) and the keyboard repeat speed, loaded on first use and reloaded
// whenever WIN.INI's Intl or Windows section changes.
#pragma once

void LoadIntlSettings();

int IntlCurrDigits();
int IntlCurrency();
int IntlDigits();
int IntlLZero();
int IntlMeasure();
int IntlNegCurr();
int IntlTime();    // non-zero: 24-hour clock
int IntlTLZero();  // non-zero: leading zero on hours
const char* IntlAmText();
const char* IntlPmText();
const char* IntlCountry();
const char* IntlCurrencySymbol();
char IntlDecimalChar();
const char* IntlLanguage();
const char* IntlLongDate();
const char* IntlShortDate();
char IntlThousandChar();
char IntlTimeChar();
int KeyboardSpeed();

// These change the cached value only; WIN.INI is not written.
void SetIntlCurrDigits(int value);
void SetIntlCurrency(int value);
void SetIntlNegCurr(int value);
void SetIntlDecimalChar(char c);
