// Fonts: the classic faces matched to what the machine has, sized in pixels at 96 DPI.
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstring>

#include "platform/win/gdi_internal.h"

namespace {

// Metric-compatible faces first, then faces of the same kind.
const char* const kSansFaces[] = {"Liberation Sans", "DejaVu Sans", "Sans Serif"};
const char* const kSerifFaces[] = {"Liberation Serif", "DejaVu Serif", "Serif"};
const char* const kMonoFaces[] = {"Liberation Mono", "DejaVu Sans Mono", "Monospace"};
const char* const kNarrowFaces[] = {"Liberation Sans Narrow", "DejaVu Sans Condensed", "Liberation Sans"};

struct FaceRule {
  const char* face;
  // Has to point to three names: the pointer carries no length and FirstInstalled counts to three.
  const char* const* substitutes;
};

// Whole names are compared, ignoring case, so "Arial" does not catch "Arial Narrow" and the order
// of the rows does not matter.
const FaceRule kFaceRules[] = {
    {"MS Sans Serif", kSansFaces}, {"Arial", kSansFaces},          {"Helv", kSansFaces},
    {"Helvetica", kSansFaces},     {"System", kSansFaces},         {"Small Fonts", kSansFaces},
    {"MS Shell Dlg", kSansFaces},  {"Times New Roman", kSerifFaces}, {"Tms Rmn", kSerifFaces},
    {"MS Serif", kSerifFaces},     {"Times", kSerifFaces},         {"Courier New", kMonoFaces},
    {"Courier", kMonoFaces},       {"Fixedsys", kMonoFaces},       {"Terminal", kMonoFaces},
    {"Arial Narrow", kNarrowFaces},
};

// Read once and kept, so fonts installed later are not noticed. Qt needs its application object
// before the font database is used, so the first font has to wait for that.
const QStringList& InstalledFamilies() {
  static const QStringList families = QFontDatabase::families();
  return families;
}

// Returns the family in the machine's own spelling, or an empty string when it is not there.
QString Installed(const QString& face) {
  for (const QString& family : InstalledFamilies())
    if (family.compare(face, Qt::CaseInsensitive) == 0) return family;
  return QString();
}

QString FirstInstalled(const char* const* faces) {
  for (int i = 0; i < 3; ++i) {
    QString found = Installed(QString::fromLatin1(faces[i]));
    if (!found.isEmpty()) return found;
  }
  // With none of the three installed, the first name is returned anyway and Qt picks a replacement
  // for it.
  return QString::fromLatin1(faces[0]);
}

// A classic face maps to its substitute even when the machine happens to have a face of that
// name, so that the program lays out the same on every machine with the substitutes.
QString SubstituteFace(const char* face, BYTE pitchAndFamily) {
  for (const FaceRule& rule : kFaceRules)
    if (qstricmp(rule.face, face) == 0) return FirstInstalled(rule.substitutes);
  // A name outside the table is used if the machine has it; an empty name goes straight to the
  // choice by pitch and family.
  if (face[0]) {
    QString found = Installed(QString::fromLatin1(face));
    if (!found.isEmpty()) return found;
  }
  // The family is in the high four bits and the pitch in the low two: FIXED_PITCH | FF_MODERN is
  // 0x31, which splits into 0x30 and 1.
  BYTE family = pitchAndFamily & 0xF0;
  if ((pitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN) return FirstInstalled(kMonoFaces);
  if (family == FF_ROMAN) return FirstInstalled(kSerifFaces);
  return FirstInstalled(kSansFaces);
}

// A positive height asks for the cell (ascent + descent); the pixel size is found from the
// face's own proportions.
int PixelSizeForCell(QFont font, int cellHeight) {
  font.setPixelSize(cellHeight);
  int measured = QFontMetrics(font).height();
  // Scales by the measured proportion: if a size of 16 gives a cell of 19, then 16 * 16 / 19 = 13.
  // The division rounds down, so the loop then tries up to three larger sizes and stops before one
  // whose cell would be too high.
  int size = measured > 0 ? std::max(1, cellHeight * cellHeight / measured) : cellHeight;
  for (int step = 0; step < 3; ++step) {
    font.setPixelSize(size + 1);
    if (QFontMetrics(font).height() > cellHeight) break;
    ++size;
  }
  return size;
}

TEXTMETRIC MetricsOf(const QFont& font, const LOGFONT& logFont) {
  QFontMetrics m(font);
  TEXTMETRIC tm;
  tm.tmAscent = m.ascent();
  tm.tmDescent = m.descent();
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  // The part of the cell beyond the pixel size: a cell of 16 at 13 pixels has a leading of 3.
  tm.tmInternalLeading = std::max(0, tm.tmHeight - font.pixelSize());
  tm.tmExternalLeading = std::max(0, m.leading());
  tm.tmAveCharWidth = std::max(1, m.averageCharWidth());
  tm.tmMaxCharWidth = std::max(tm.tmAveCharWidth, m.maxWidth());
  tm.tmWeight = logFont.lfWeight ? logFont.lfWeight : FW_NORMAL;
  tm.tmItalic = logFont.lfItalic ? 1 : 0;
  tm.tmUnderlined = logFont.lfUnderline ? 1 : 0;
  tm.tmStruckOut = logFont.lfStrikeOut ? 1 : 0;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x80;
  tm.tmBreakChar = 0x20;
  bool fixed = QFontInfo(font).fixedPitch();
  // TMPF_FIXED_PITCH means the reverse of its name: the bit is set for a variable pitch face.
  tm.tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                                          (logFont.lfPitchAndFamily & 0xF0));
  tm.tmCharSet = logFont.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : logFont.lfCharSet;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  return tm;
}

}  // namespace

// Returns the length without the final zero. A longer name is cut to fit: a size of 4 takes three
// characters and the zero.
int GetSubstituteFaceName(LPCSTR faceName, BYTE pitchAndFamily, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  QByteArray face = SubstituteFace(faceName ? faceName : "", pitchAndFamily).toLatin1();
  int n = std::min(static_cast<int>(face.size()), size - 1);
  std::memcpy(buffer, face.constData(), static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}

HFONT CreateFontIndirect(const LOGFONT* logFont) {
  if (!logFont) return nullptr;
  auto object = std::make_unique<FontObject>();
  object->logFont = *logFont;
  // Ends a name that fills the whole array, since it is read as a C string below.
  object->logFont.lfFaceName[LF_FACESIZE - 1] = 0;
  const LOGFONT& lf = object->logFont;

  QFont font(SubstituteFace(lf.lfFaceName, lf.lfPitchAndFamily));
  // Kerning would make a text wider or narrower than the sum of its parts, and the program
  // measures texts piece by piece.
  font.setKerning(false);
  font.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
  // Clamped to the range of the FW_ weights; FW_DONTCARE is 0 and would otherwise turn into the
  // thinnest one.
  int weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp(static_cast<int>(lf.lfWeight), 100, 900);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(lf.lfItalic != 0);
  font.setUnderline(lf.lfUnderline != 0);
  font.setStrikeOut(lf.lfStrikeOut != 0);
  // A negative height gives the character size directly, so -12 means 12 pixels; a positive one is
  // the cell height and goes through PixelSizeForCell.
  if (lf.lfHeight < 0) {
    font.setPixelSize(std::max(1, static_cast<int>(-lf.lfHeight)));
  } else if (lf.lfHeight > 0) {
    font.setPixelSize(PixelSizeForCell(font, lf.lfHeight));
  } else {
    font.setPixelSize(13);  // the classic default of 10 points
  }
  if (lf.lfWidth > 0) {
    // A width asks for narrower or wider characters than the face's own.
    int natural = std::max(1, QFontMetrics(font).averageCharWidth());
    // The stretch is a percentage of the natural width at the size just set: a width of 6 against
    // a natural 8 gives 75. The size therefore has to be set first.
    font.setStretch(std::clamp(static_cast<int>(lf.lfWidth * 100 / natural), 25, 400));
  }
  // Taken last, so that the metrics describe the font with its final size and stretch.
  object->metrics = MetricsOf(font, lf);
  object->font = std::make_unique<QFont>(font);
  // The handle table owns the object from here on, until DeleteObject.
  return RegisterGdiObjectAs<HFONT>(std::move(object));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                 BYTE quality, BYTE pitchAndFamily, LPCSTR faceName) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  // A longer name is cut, and CreateFontIndirect makes sure of the final zero.
  if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}
