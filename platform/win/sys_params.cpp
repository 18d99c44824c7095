// System colours from the desktop's palette, system metrics of the classic display, and the
// system parameters the program reads.
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStyleHints>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/win/gdi_internal.h"
#include "platform/win/window_host.h"
#include "platform/win/win_sys_params.h"

namespace {

// The classic scheme, for the colours a desktop palette has no word for.
constexpr COLORREF kClassic[COLOR_COUNT] = {
    RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
    RGB(255, 255, 255)};

// Hands out the slot itself, so SetSysColors can assign through the reference that GetSysColor
// reads. The index is not checked here: a caller must have it within 0 to COLOR_COUNT - 1 first.
std::optional<COLORREF>& Override(int index) {
  static std::optional<COLORREF> overrides[COLOR_COUNT];
  return overrides[index];
}

// Answers nullopt for a colour without a matching role, which sends GetSysColor on to its
// grey-text case or to kClassic.
std::optional<QPalette::ColorRole> PaletteRole(int index) {
  switch (index) {
    case COLOR_WINDOW: return QPalette::Base;
    case COLOR_WINDOWTEXT: return QPalette::Text;
    case COLOR_HIGHLIGHT: return QPalette::Highlight;
    case COLOR_HIGHLIGHTTEXT: return QPalette::HighlightedText;
    case COLOR_BTNFACE: return QPalette::Button;
    case COLOR_BTNTEXT: return QPalette::ButtonText;
    case COLOR_BTNSHADOW: return QPalette::Dark;
    case COLOR_BTNHIGHLIGHT: return QPalette::Light;
    case COLOR_MENU: return QPalette::Window;
    case COLOR_MENUTEXT: return QPalette::WindowText;
    case COLOR_APPWORKSPACE: return QPalette::Mid;
    default: return std::nullopt;
  }
}

// Null until GetSysColorBrush first makes the brush. SetSysColors looks here too, to recolour a
// brush that already exists.
HBRUSH& BrushSlot(int index) {
  static HBRUSH brushes[COLOR_COUNT] = {};
  return brushes[index];
}

}  // namespace

// Takes the first answer from a colour set by SetSysColors, the desktop's palette and the classic
// table. The palette is read at each call, so a changed desktop theme shows without a refresh. An
// index out of range gives 0, the same value as black.
COLORREF GetSysColor(int index) {
  if (index < 0 || index >= COLOR_COUNT) return 0;
  if (Override(index)) return *Override(index);
  auto role = PaletteRole(index);
  // qGuiApp is null while no application object exists; the classic colours then serve.
  if (role && qGuiApp) {
    QPalette palette = QGuiApplication::palette();
    return FromQColor(palette.color(index == COLOR_GRAYTEXT ? QPalette::Disabled : QPalette::Active, *role));
  }
  // Grey text is the ordinary text role taken from the palette's disabled group, so it has no
  // entry in PaletteRole.
  if (index == COLOR_GRAYTEXT && qGuiApp) return FromQColor(QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text));
  return kClassic[index];
}

// An index out of range is skipped and the rest still apply. An override then outranks the palette
// for the rest of the run, since nothing clears it.
void SetSysColors(int count, const int* indices, const COLORREF* colors) {
  for (int i = 0; i < count; ++i) {
    if (indices[i] < 0 || indices[i] >= COLOR_COUNT) continue;
    // The mask keeps the three colour bytes and drops the top one: 0x02123456 is stored as
    // 0x123456.
    Override(indices[i]) = colors[i] & 0xFFFFFF;
    // The brush is changed in place, so a handle given out earlier stays valid and takes the new
    // colour.
    if (HBRUSH brush = BrushSlot(indices[i])) FindBrush(brush)->logBrush.lbColor = colors[i] & 0xFFFFFF;
  }
  // Called once after the loop, when the whole new set of colours is in place.
  SystemColoursChanged();
}

// Answers the same handle for a colour at each call, so its callers share one brush.
HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= COLOR_COUNT) return nullptr;
  HBRUSH& slot = BrushSlot(index);
  if (!slot) {
    slot = CreateSolidBrush(GetSysColor(index));
    // The slot keeps this handle for good, so the brush is marked as stock rather than as a
    // caller's own.
    FindBrush(slot)->stock = true;
  } else {
    // The palette may have changed since the brush was made, so its colour is read afresh.
    FindBrush(slot)->logBrush.lbColor = GetSysColor(index);
  }
  return slot;
}

namespace {
// The primary screen's rectangle, or the part of it that windows may take; 640 by 480 without one.
QRect ScreenRect(bool available) {
  QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
  if (!screen) return QRect(0, 0, 640, 480);
  return available ? screen->availableGeometry() : screen->geometry();
}
}  // namespace

// Only the screen's metrics ask the desktop: the window layer asks for the others at every step.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return ScreenRect(false).width();
    case SM_CYSCREEN: return ScreenRect(false).height();
    case SM_CXFULLSCREEN: return ScreenRect(true).width();
    // The available height less one caption: without a screen, 480 - 20 = 460.
    case SM_CYFULLSCREEN: return ScreenRect(true).height() - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 19;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 100;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 28;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 64;
    case SM_MOUSEPRESENT: return 1;
    default: return 0;
  }
}

UINT GetDoubleClickTime() {
  return qGuiApp ? static_cast<UINT>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) : 500;
}

// A null value fails before the action is looked at. The unnamed parameters are ignored.
BOOL SystemParametersInfo(UINT action, UINT, void* value, UINT) {
  if (!value) return FALSE;
  switch (action) {
    // A rate of 30 gives 27.5 * 31 / 27.5 = 31, and 25 gives 25.36, rounded to 25. The clamp holds
    // slower and faster desktops within 0 to 31.
    case SPI_GETKEYBOARDSPEED: {
      // The desktop's repeat rate in characters a second, on the classic 0 (2.5 a second) to 31
      // (30 a second) scale.
      double rate = qGuiApp ? QGuiApplication::styleHints()->keyboardAutoRepeatRate() : 30;
      *static_cast<int*>(value) = std::clamp(static_cast<int>(std::lround((rate - 2.5) * 31 / 27.5)), 0, 31);
      return TRUE;
    }
    case SPI_GETKEYBOARDDELAY:
      *static_cast<int*>(value) = 1;
      return TRUE;
    case SPI_GETBEEP:
      *static_cast<BOOL*>(value) = TRUE;
      return TRUE;
    default: return FALSE;
  }
}
