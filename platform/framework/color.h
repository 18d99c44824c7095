// The framework's colour: a COLORREF with its parts.
#pragma once

#include "platform/win/win_gdi.h"

class TColor {
 public:
  TColor() = default;
  TColor(COLORREF value) : value_(value) {}
  TColor(int r, int g, int b) : value_(RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b))) {}
  operator COLORREF() const { return value_; }
  BYTE Red() const { return GetRValue(value_); }
  BYTE Green() const { return GetGValue(value_); }
  BYTE Blue() const { return GetBValue(value_); }

  // Background colours that are no colours: None leaves erasing to the window's class,
  // Transparent never erases (the painting covers every pixel).
  static const TColor None;
  static const TColor Transparent;
  static const TColor Black;
  static const TColor White;
  static const TColor LtGray;
  static const TColor Gray;

 private:
  COLORREF value_ = 0;
};

inline const TColor TColor::None{0xFF000000u};
inline const TColor TColor::Transparent{0xFE000000u};
inline const TColor TColor::Black{0, 0, 0};
inline const TColor TColor::White{255, 255, 255};
inline const TColor TColor::LtGray{192, 192, 192};
inline const TColor TColor::Gray{128, 128, 128};
