/*
 * Converts between typed values and the settings table, whose entries hold a 16-bit number or a
 * text. Long numbers, colors, window placements and scrambled passwords are all kept as text, so
 * their getters parse what GetStringParam returns and their setters format a text for
 * SetStringParam. Each getter and setter pair must therefore agree on one text format, which is
 * also what the INI file holds. FlushSettings goes through the whole table, collects the ids that
 * were written and announces them to the main window.
 */
#include "foundation/settings.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/app_services.h"
#include "foundation/resource_string.h"
#include "foundation/scramble.h"
#include "foundation/set_n.h"
#include "foundation/setting_ids.h"
#include "platform/framework/window.h"
#include "platform/win/win_message_queue.h"

std::int16_t GetIntParam(int id) { return GetIniParam(id).GetInt(); }

const char* GetStringParam(int id) { return GetIniParam(id).GetString(); }

// Parsing stops at the first character that does not belong to a decimal number, and text without
// a number gives 0.
LONG GetLongParam(int id) { return static_cast<LONG>(std::strtol(GetStringParam(id), nullptr, 10)); }

std::string GetScrambledParam(int id) { return UnscrambleFromHex(GetStringParam(id)); }

// Components that cannot be read stay 0, and each is cut to its low 8 bits. Red goes into the
// lowest byte as COLORREF requires, so 255,255,0 gives 0x0000FFFF.
COLORREF GetColorParam(int id) {
  unsigned rgb[3] = {0, 0, 0};
  std::sscanf(GetStringParam(id), "%u,%u,%u", &rgb[0], &rgb[1], &rgb[2]);
  return (rgb[0] & 0xFF) | ((rgb[1] & 0xFF) << 8) | ((rgb[2] & 0xFF) << 16);
}

FontStyle GetFontParam(bool fixed) {
  return FontStyle(GetStringParam(fixed ? Setting::ArticleFixedFont : Setting::ArticleVariableFont));
}

bool GetPlacementParam(int id, WINDOWPLACEMENT& p) {
  // Windows expects the structure's size in this field when the placement is passed to its
  // functions.
  p.length = sizeof(WINDOWPLACEMENT);
  unsigned flags = 0, show = 0;
  // The order of the ten numbers must match SetPlacementParam. An empty or short text makes the
  // result false; flags and show command then fall back to 0 if unread, while unread coordinates
  // keep the caller's values.
  int read = std::sscanf(GetStringParam(id), "%u %u %d %d %d %d %d %d %d %d", &flags, &show, &p.ptMinPosition.x,
                         &p.ptMinPosition.y, &p.ptMaxPosition.x, &p.ptMaxPosition.y, &p.rcNormalPosition.left,
                         &p.rcNormalPosition.top, &p.rcNormalPosition.right, &p.rcNormalPosition.bottom);
  p.flags = flags;
  p.showCmd = show;
  return read == 10;
}

void SetIntParam(int id, std::int16_t value) { GetIniParam(id).SetInt(value); }

void SetStringParam(int id, const char* text) { GetIniParam(id).SetString(text); }

void SetLongParam(int id, LONG value) { SetStringParam(id, FormatString("%ld", static_cast<long>(value)).c_str()); }

// The text is converted to a std::string, so plain must not be null; an empty text is stored as
// empty.
void SetScrambledParam(int id, const char* plain) { SetStringParam(id, ScrambleToHex(plain).c_str()); }

// Writes red, green and blue in decimal, the form GetColorParam reads: 0x0000FFFF becomes
// 255,255,0.
void SetColorParam(int id, COLORREF color) {
  SetStringParam(id, FormatString("%u,%u,%u", static_cast<unsigned>(color & 0xFF),
                                  static_cast<unsigned>((color >> 8) & 0xFF),
                                  static_cast<unsigned>((color >> 16) & 0xFF))
                         .c_str());
}

void SetPlacementParam(int id, const WINDOWPLACEMENT& p) {
  SetStringParam(id, FormatString("%u %u %d %d %d %d %d %d %d %d", p.flags, p.showCmd, p.ptMinPosition.x,
                                  p.ptMinPosition.y, p.ptMaxPosition.x, p.ptMaxPosition.y, p.rcNormalPosition.left,
                                  p.rcNormalPosition.top, p.rcNormalPosition.right, p.rcNormalPosition.bottom)
                         .c_str());
}

// Starts at id 1 because entry 0 is a placeholder. The set is sized for all ids up front, so
// adding to it never reallocates.
void FlushSettings() {
  SetN written(kSettingCount);
  for (int id = 1; id < kSettingCount; ++id)
    if (SettingsTable()[id].Flush()) written.Set(static_cast<std::uint32_t>(id));
  // Settings are flushed only while the main window exists; without one nobody listens.
  if (TWindow* main = GetMainWindow())
    SendMessage(main->GetHandle(), WM_SETTINGS_CHANGED, 0, reinterpret_cast<LPARAM>(&written));
}
