// A font as the settings store it: face, size in tenths of a point, bold, italic and a colour
// that is either a fixed RGB value or one of the system's colours.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/framework/gdi_objects.h"
#include "platform/win/windows.h"

class FontStyle {
 public:
  FontStyle();
  // The stored text form, for example "MS Sans Serif, 80, 0, 0, 0,0,0".
  explicit FontStyle(const char* text);
  // Style code: 0 regular, 1 bold, 2 italic, 3 bold italic.
  FontStyle(const char* face, int styleCode, std::int16_t size, COLORREF color, std::int16_t sysColor);
  // Face, bold and italic from a logical font; size in tenths of a point.
  FontStyle(const LOGFONT& logFont, std::int16_t size, COLORREF color, std::int16_t sysColor);

  std::string Format() const;

  // A zeroed logical font of this face, size on the device, weight and slant.
  void GetLogFont(HDC device, LOGFONT& logFont) const;
  LOGFONT MakeLogFont(HDC device) const;
  std::unique_ptr<TFont> CreateFont(HDC device) const;

  const std::string& GetFace() const { return face; }
  void SetFace(const char* text) { face = text; }
  std::int16_t GetSize() const { return size; }
  void SetSize(std::int16_t tenths) { size = tenths; }
  bool IsBold() const { return bold != 0; }
  bool IsItalic() const { return italic != 0; }
  int GetStyleCode() const { return (bold ? 1 : 0) | (italic ? 2 : 0); }
  void SetStyleCode(int code);
  void SetColor(COLORREF rgb, std::int16_t systemColor);
  // The system colour when one is chosen, else the RGB value.
  COLORREF GetColor() const;
  COLORREF GetRGB() const { return color; }
  std::int16_t GetSysColorIndex() const { return sysColor; }

 private:
  std::string face;
  std::uint16_t bold = 0;
  std::uint16_t italic = 0;
  std::int16_t size = 0;
  COLORREF color = 0;
  std::int16_t sysColor = -1;
};

// Tenths of a point to a logical font height on the device (negative: character height), and back.
int PointsToHeight(HDC device, int tenths);
int HeightToPoints(HDC device, int height);

const char* GetLogFontFace(const LOGFONT& logFont);
bool IsLogFontBold(const LOGFONT& logFont);
bool IsLogFontItalic(const LOGFONT& logFont);
