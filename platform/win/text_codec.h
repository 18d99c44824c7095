// The program's text is bytes; the desktop's is Unicode. Bytes that are valid UTF-8 show as
// such, others as Windows-1252; typed text comes back as UTF-8.
#pragma once

#include <string>
#include <string_view>

// Windows-1252 to UTF-8; the five bytes that 1252 leaves undefined map to U+0081 and its kin.
std::string Windows1252ToUtf8(std::string_view text);
// UTF-8 to Windows-1252; a character that 1252 lacks becomes '?'. Malformed bytes pass as they are.
std::string Utf8ToWindows1252(std::string_view text);
bool IsValidUtf8(std::string_view text);
// The well-formed UTF-8 character of two or more bytes that holds byte i: its length, with its
// first byte's index in start; 0 when byte i is in none.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i, std::size_t& start);
// The first n bytes of the text (all of it when shorter), or fewer, so that a text that is UTF-8
// is never cut inside a character. The text may be just the first bytes of a longer one, ending
// inside a character: the few bytes after the cut are enough to tell.
std::size_t Utf8CutLength(std::string_view text, std::size_t n);
// Whether some byte is beyond ASCII, so that the text's encoding matters.
bool HasBytesBeyondAscii(std::string_view text);
// Whether the text is UTF-8 with bytes beyond ASCII, so that Windows-1252 text joined to it must
// become UTF-8 too.
bool IsUtf8BeyondAscii(std::string_view text);
// Two texts that go out as one: when one is UTF-8 beyond ASCII and the other is not UTF-8, the
// other becomes UTF-8, so that no reader sees half of the whole garbled.
void ToOneEncoding(std::string& first, std::string& second);
// The UTF-8 form in which the desktop shows program text.
std::string ProgramTextToUtf8(std::string_view text);
char32_t Windows1252ToUnicode(unsigned char c);
