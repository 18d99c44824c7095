// Typed access to the settings by id (foundation/setting_ids.h). A getter or setter of the
// wrong kind for the id throws XError 4785 or 4786; values are read once and cached, and
// setters only mark a changed value until FlushSettings writes it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/font_style.h"
#include "foundation/ini_param.h"
#include "platform/win/windows.h"

std::int16_t GetIntParam(int id);
const char* GetStringParam(int id);
LONG GetLongParam(int id);
// The plain text of a remembered password.
std::string GetScrambledParam(int id);
COLORREF GetColorParam(int id);
// FixedFont (65) when the flag is set, else VariableFont (64).
FontStyle GetFontParam(bool fixed);
// Fills the placement from the setting's ten numbers; true only when all ten were read.
bool GetPlacementParam(int id, WINDOWPLACEMENT& placement);

void SetIntParam(int id, std::int16_t value);
void SetStringParam(int id, const char* text);
void SetLongParam(int id, LONG value);
void SetScrambledParam(int id, const char* plain);
void SetColorParam(int id, COLORREF color);
void SetPlacementParam(int id, const WINDOWPLACEMENT& placement);

// The notice of changed settings: lParam is the address of the SetN of the ids written. The main
// window passes it on to every window.
constexpr UINT WM_SETTINGS_CHANGED = WM_USER + 16;

// Writes every changed setting, then sends WM_SETTINGS_CHANGED to the main window (also when
// nothing was written). A write failure leaves the remaining settings changed and sends nothing.
void FlushSettings();
