// The program's private INI file and WIN.INI through the platform's profile functions. A
// failed write of the private file throws XError 4260.
#pragma once

#include <cstdint>
#include <string>

// Returns true when the file existed before; a missing file is created (owner read and
// write only, since it may hold remembered passwords). A bare name lands in the current
// directory.
bool InitIniFile(const char* path, const char* defaultSection);
void ResetIniStatics();

class IniStatics {
 public:
  static const std::string& Path();
  static const std::string& Section();
};

std::string IniFilePath();
// The section, or the default section when null.
const char* IniSectionOrDefault(const char* section);

int IniGetInt(const char* section, const char* key, int defaultValue);
// A null key gives the section's key names, each ended by a zero, the list by a second zero.
char* IniGetString(const char* section, const char* key, const char* defaultValue, char* buffer, int size);
std::string IniGetStringValue(const char* section, const char* key, const char* defaultValue);
// A null key deletes the section, a null value the key; all three null write the platform's
// cached copy of the file. Line breaks in a value are stored as the two characters \n so that
// no value can add lines of its own to the file.
void IniWriteString(const char* section, const char* key, const char* value);
void IniWriteInt(const char* section, const char* key, int value);
void IniFlush();
// Splits the text at commas and blanks; stores at most n values, leaving the rest as they were.
void IniGetIntList(const char* section, const char* key, std::int16_t* values, int n);
void IniWriteIntList(const char* section, const char* key, const std::int16_t* values, int n);

// One number read on first use and kept; a null section reads WIN.INI.
class IniIntCache {
 public:
  IniIntCache(const char* section, const char* key, std::int16_t defaultValue)
      : section(section), key(key), defaultValue(defaultValue) {}
  std::int16_t Value();
  std::int16_t Reload();

 private:
  const char* section;
  const char* key;
  std::int16_t defaultValue;
  bool loaded = false;
  std::int16_t value = 0;
};

// WIN.INI, read only for the program.
int ProfileGetInt(const char* section, const char* key, int defaultValue);
char* ProfileGetString(const char* section, const char* key, const char* defaultValue, char* buffer, int size);
std::string ProfileGetStringValue(const char* section, const char* key, const char* defaultValue);
void ProfileWriteString(const char* section, const char* key, const char* value);
void ProfileWriteInt(const char* section, const char* key, int value);
