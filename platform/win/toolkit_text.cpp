#include "platform/win/toolkit_text.h"

#include <QList>
#include <QString>

#include "platform/win/text_codec.h"

namespace {

// The length of the valid UTF-8 text before an unfinished last sequence, or npos when the
// bytes do not end in one after a complete multi-byte character.
std::size_t BeforeUnfinishedTail(std::string_view bytes) {
  std::size_t i = bytes.size();
  for (int back = 0; back < 3 && i > 0; ++back) {
    unsigned char c = static_cast<unsigned char>(bytes[i - 1]);
    if ((c & 0xC0) != 0x80) break;
    --i;
  }
  if (i == 0) return std::string_view::npos;
  unsigned char lead = static_cast<unsigned char>(bytes[i - 1]);
  std::size_t need = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  std::size_t start = i - 1;
  if (need == 0 || bytes.size() - start >= need) return std::string_view::npos;
  std::string_view before = bytes.substr(0, start);
  bool multibyte = false;
  for (char b : before) multibyte |= static_cast<unsigned char>(b) >= 0x80;
  return multibyte && IsValidUtf8(before) ? start : std::string_view::npos;
}

}  // namespace

QString BytesToQString(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  std::size_t valid = BeforeUnfinishedTail(bytes);
  if (valid != std::string_view::npos) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(valid));
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char b : bytes) text.append(QChar(static_cast<char16_t>(Windows1252ToUnicode(static_cast<unsigned char>(b)))));
  return text;
}

int AnsiByteOf(char32_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<int>(character);
  for (int b = 0x80; b < 0xA0; ++b)
    if (Windows1252ToUnicode(static_cast<unsigned char>(b)) == character) return b;
  return -1;
}

std::string QStringToProgramBytes(const QString& text) {
  std::string bytes;
  for (char32_t c : text.toUcs4()) {
    int b = AnsiByteOf(c);
    // One character that Windows-1252 lacks makes the whole text UTF-8: a text of both kinds of
    // bytes would be neither and would show garbled.
    if (b < 0) return text.toUtf8().toStdString();
    bytes += static_cast<char>(b);
  }
  return bytes;
}
