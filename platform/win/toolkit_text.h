// The program's bytes as the toolkit's text and back. Internal to platform/*.cpp; the toolkit's
// string class is only named here, never included.
#pragma once

#include <string>
#include <string_view>

class QString;

// UTF-8 when the bytes are valid UTF-8, else Windows-1252. An unfinished sequence at the very
// end of otherwise valid UTF-8, as when a text is measured byte by byte, is left out; a lone
// accented Windows-1252 letter at the end stays a letter.
QString BytesToQString(std::string_view bytes);
// Text typed or pasted into the program: its Windows-1252 bytes, or its UTF-8 bytes when
// Windows-1252 lacks one of its characters, so that nothing typed is lost and the text is in
// one encoding.
std::string QStringToProgramBytes(const QString& text);
// The Windows-1252 byte of a character, or -1 when that code page lacks it.
int AnsiByteOf(char32_t character);
