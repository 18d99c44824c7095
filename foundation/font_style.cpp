/*
 * Converts a font setting between its stored text, its separate fields and a Windows logical font.
 * The text constructor reads the fields in the order Format writes them: face, size, bold, italic,
 * red, green, blue. GetLogFont does the device-dependent step, and MakeLogFont and CreateFont
 * build on it.
 */
#include "foundation/font_style.h"

#include <cctype>
#include <cstring>

#include "foundation/resource_string.h"
#include "platform/framework/gdi_objects.h"

namespace {

// One "%u" of the stored form: blanks skipped, an optional sign, digits, kept modulo 2^32 as
// the runtime's scanf does. False when no digits stand there.
bool ScanNumber(const char*& p, unsigned long& value) {
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  // Unsigned 32-bit arithmetic makes an overflow wrap: 4294967297 gives 1, and "-1" gives
  // 4294967295, which the cast to a 16-bit size turns back into -1.
  std::uint32_t v = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) v = v * 10 + static_cast<std::uint32_t>(*p++ - '0');
  value = negative ? static_cast<std::uint32_t>(0u - v) : v;
  return true;
}

}  // namespace

FontStyle::FontStyle() = default;

FontStyle::FontStyle(const char* text) {
  unsigned long fields[6] = {100, 0, 0, 0, 0, 0};  // size, bold, italic, red, green, blue
  const char* comma = std::strchr(text, ',');
  if (comma) {
    face.assign(text, comma);
    const char* p = comma + 1;
    for (int i = 0; i < 6; ++i) {
      // The comma must follow the digits directly; blanks may stand only after it. The first
      // mismatch leaves the remaining defaults, so "Arial, 90, 1" gives size 90, bold, upright and
      // black. At the end of the text p steps past the terminator, but the loop ends before
      // reading it.
      if (i > 0 && *p++ != ',') break;
      if (!ScanNumber(p, fields[i])) break;
    }
  } else {
    face = "MS Sans Serif";
  }
  size = static_cast<std::int16_t>(fields[0]);
  bold = fields[1] != 0;
  italic = fields[2] != 0;
  // Red sits in the lowest byte: 255,128,0 becomes 0x0080FF.
  color = (fields[3] & 0xFF) | ((fields[4] & 0xFF) << 8) | ((fields[5] & 0xFF) << 16);
  sysColor = -1;
}

FontStyle::FontStyle(const char* faceName, int styleCode, std::int16_t tenths, COLORREF rgb,
                     std::int16_t systemColor)
    : face(faceName), size(tenths), color(rgb), sysColor(systemColor) {
  SetStyleCode(styleCode);
}

FontStyle::FontStyle(const LOGFONT& logFont, std::int16_t tenths, COLORREF rgb, std::int16_t systemColor)
    : face(GetLogFontFace(logFont)),
      bold(IsLogFontBold(logFont)),
      italic(IsLogFontItalic(logFont)),
      size(tenths),
      color(rgb),
      sysColor(systemColor) {}

void FontStyle::GetLogFont(HDC device, LOGFONT& logFont) const {
  logFont = LOGFONT{};
  logFont.lfHeight = PointsToHeight(device, size);
  logFont.lfWeight = bold ? FW_BOLD : 0;  // 0: the device's default weight
  logFont.lfItalic = italic ? 1 : 0;
  logFont.lfCharSet = 0;
  logFont.lfOutPrecision = 0;
  logFont.lfClipPrecision = 0;
  logFont.lfQuality = 0;
  logFont.lfPitchAndFamily = 0;
  // copy() writes no terminator; the zeroed structure supplies it after at most 31 characters.
  face.copy(logFont.lfFaceName, LF_FACESIZE - 1);
}

LOGFONT FontStyle::MakeLogFont(HDC device) const {
  LOGFONT logFont;
  GetLogFont(device, logFont);
  return logFont;
}

std::unique_ptr<TFont> FontStyle::CreateFont(HDC device) const { return std::make_unique<TFont>(MakeLogFont(device)); }

// Index 0 is a valid system colour, so only negative values select the RGB value.
COLORREF FontStyle::GetColor() const { return sysColor >= 0 ? GetSysColor(sysColor) : color; }

// An inch has 720 tenths of a point: size 100 at 96 dpi is 13.33 pixels, rounded to height -13.
int PointsToHeight(HDC device, int tenths) { return -MulDiv(tenths, GetDeviceCaps(device, LOGPIXELSY), 720); }

int HeightToPoints(HDC device, int height) { return -MulDiv(720, height, GetDeviceCaps(device, LOGPIXELSY)); }

const char* GetLogFontFace(const LOGFONT& logFont) { return logFont.lfFaceName; }

// Every weight from 700 up counts as bold; semibold 600 reads as regular.
bool IsLogFontBold(const LOGFONT& logFont) { return logFont.lfWeight >= FW_BOLD; }

bool IsLogFontItalic(const LOGFONT& logFont) { return logFont.lfItalic != 0; }

std::string FontStyle::Format() const {
  return FormatString("%.300s, %d, %u,%u, %u,%u,%u", face.c_str(), size < 0 ? 0 : size, bold ? 1u : 0u,
                      italic ? 1u : 0u, static_cast<unsigned>(color & 0xFF),
                      static_cast<unsigned>((color >> 8) & 0xFF), static_cast<unsigned>((color >> 16) & 0xFF));
}

void FontStyle::SetStyleCode(int code) {
  bold = (code & 1) != 0;
  italic = (code & 2) != 0;
}

void FontStyle::SetColor(COLORREF rgb, std::int16_t systemColor) {
  color = rgb;
  sysColor = systemColor;
}
