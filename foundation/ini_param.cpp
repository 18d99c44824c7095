/*
 * Caches each setting as a number or a text, loaded on first read and written back only by Flush
 * after a real change. Reading with the getter of the other type throws.
 */
#include "foundation/ini_param.h"

#include <string_view>

#include "foundation/ini_access.h"
#include "foundation/resource_string.h"
#include "foundation/xerror.h"

namespace {
constexpr int kNotAnInt = 4785;
constexpr int kNotAString = 4786;
// What the program writes ("%.500s") reads back whole.
constexpr int kTextLimit = 500;
}  // namespace

std::int16_t IniParam::GetInt() {
  if (IsString()) throw XError(kLocIntReadOfTextSetting, -1, FormatResourceString(kNotAnInt, section, key));
  if (!loaded) {
    cachedNumber = static_cast<std::int16_t>(IniGetInt(section, key, numberDefault));
    loaded = true;
  }
  return cachedNumber;
}

const char* IniParam::GetString() {
  if (!IsString()) throw XError(kLocTextReadOfIntSetting, -1, FormatResourceString(kNotAString, section, key));
  if (!loaded) {
    char buffer[kTextLimit + 1];
    cachedText = IniGetString(section, key, textDefault, buffer, sizeof buffer);
    loaded = true;
  }
  return cachedText.c_str();
}

void IniParam::SetInt(std::int16_t value) {
  // GetInt checks the type and loads the stored value first, so an equal value causes no write and
  // a later read cannot overwrite the new one.
  if (value == GetInt()) return;
  cachedNumber = value;
  changed = true;
}

void IniParam::SetString(const char* text) {
  if (GetString() == std::string_view(text)) return;
  cachedText = text;
  changed = true;
}

bool IniParam::Flush() {
  if (!changed) return false;
  // Profile reads strip one pair of enclosing quotes, which thus protect blanks at the ends. An
  // unsigned -1 is written as 65535 and narrows back to -1 on reading.
  std::string value = IsString()               ? FormatString("\"%.500s\"", cachedText.c_str())
                      : sign == Sign::Unsigned ? FormatString("%u", static_cast<unsigned>(static_cast<std::uint16_t>(cachedNumber)))
                                               : FormatString("%d", cachedNumber);
  IniWriteString(section, key, value.c_str());
  // Cleared only after the write, so an exception leaves the change pending.
  changed = false;
  return true;
}

// Drops unsaved changes too; call Flush first to keep them.
void IniParam::Unload() {
  loaded = false;
  changed = false;
  cachedText.clear();
}

IniParam& GetIniParam(int id) {
  if (id < 0 || id >= kSettingCount || !SettingsTable()[id].Key()) throw XError(kLocSettingIdRange, -1);
  return SettingsTable()[id];
}
