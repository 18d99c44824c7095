// One entry of the settings table: where a setting lives in the INI file, its default, and
// its value cached after the first read. Setters change the cache only; Flush writes it.
#pragma once

#include <cstdint>
#include <string>

constexpr int kSettingCount = 196;  // id 0 is a placeholder; 1-195 are the settings

class IniParam {
 public:
  // An unsigned number (a port) is held in 16 bits like the others but written as 0-65535, so
  // the INI file shows the number the user set.
  enum class Sign { Signed, Unsigned };
  IniParam(const char* section, const char* key, std::int16_t numberDefault, const char* textDefault,
           Sign sign = Sign::Signed)
      : section(section), key(key), numberDefault(numberDefault), textDefault(textDefault), sign(sign) {}

  const char* Section() const { return section; }
  const char* Key() const { return key; }
  bool IsString() const { return textDefault != nullptr; }
  std::int16_t NumberDefault() const { return numberDefault; }
  const char* TextDefault() const { return textDefault; }
  bool IsChanged() const { return changed; }

  std::int16_t GetInt();
  // Owned by the entry; valid until the setting changes.
  const char* GetString();
  void SetInt(std::int16_t value);
  void SetString(const char* text);
  // Writes a changed value to the INI file; true when it wrote.
  bool Flush();
  // Forgets the cached value, so the next read goes to the INI file again.
  void Unload();

 private:
  const char* section;
  const char* key;
  std::int16_t numberDefault;
  const char* textDefault;
  Sign sign;
  bool loaded = false;
  bool changed = false;
  std::int16_t cachedNumber = 0;
  std::string cachedText;
};

IniParam* SettingsTable();

// Throws an internal error for ids outside 0..193 and for the unused ids.
IniParam& GetIniParam(int id);
