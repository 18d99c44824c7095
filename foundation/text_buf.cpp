/*
 * Keeps a message's bytes in one heap block that Extend enlarges through Reserve; length counts
 * the used part, and no terminator follows it. Edits at a position go through OpenGap, which moves
 * the tail and hands back the hole to fill, while Append and EndWithNewLine write at the end.
 * Growing replaces the block, so a pointer from GetPtr or OpenGap is good only until the next
 * growth. Clipboard and stream text is gathered and measured against the room before it enters the
 * block. The spelling scans share one table of character classes and yield positions, and
 * DeleteWord turns such a scan into an edit.
 */
#include "foundation/text_buf.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/message_box.h"
#include "foundation/resource_string.h"
#include "foundation/stream_file.h"
#include "foundation/string_finder.h"
#include "foundation/xerror.h"
#include "platform/framework/regexp.h"
#include "platform/win/text_codec.h"
#include "platform/win/win_clipboard.h"

namespace {

constexpr unsigned kMsgTextTooLong = 4739;
constexpr unsigned kMsgTextCutForDisplay = 4563;
// Wording for the user only: the cut itself goes by kMaxLoad, so a change there has to be carried
// over here by hand.
constexpr const char* kDisplayLimitText = "60k bytes";
constexpr unsigned kMsgClipboardAlloc = 4774;
constexpr unsigned kMsgClipboardOpen = 4775;
constexpr unsigned kMsgClipboardEmpty = 4776;
constexpr unsigned kMsgClipboardSet = 4777;
constexpr unsigned kMsgStreamRead = 4778;
// The longest UTF-8 character has this many bytes after its first.
constexpr unsigned kCutLookAhead = 3;

// Each location belongs to a single throw below and is paired with the message of the same name,
// so the error tells which step failed.
constexpr std::uint32_t kLocClipboardAlloc = MakeLocation(16, 37, 266);
constexpr std::uint32_t kLocClipboardOpen = MakeLocation(16, 37, 281);
constexpr std::uint32_t kLocClipboardEmpty = MakeLocation(16, 37, 287);
constexpr std::uint32_t kLocClipboardSet = MakeLocation(16, 37, 293);
constexpr std::uint32_t kLocStreamRead = MakeLocation(16, 37, 394);

// A block that grows leaves this much room for the next insertions.
constexpr unsigned kGrowBy = 2048;

// Character classes of the spelling scans, over Windows ANSI.
enum CharClass : unsigned char { kNone, kLetter, kDigit, kPunctuation, kWhiteSpace };

// The order matters, because later assignments override earlier ones: 192 to 255 become letters
// first, then 208, 222, 240, 254 and 247 lose the class and 215 turns into punctuation. Entries
// not assigned, such as 128 to 159, keep the zero value kNone and so end a word.
constexpr std::array<CharClass, 256> MakeCharClasses() {
  std::array<CharClass, 256> classes{};
  for (int c = 'A'; c <= 'Z'; ++c) classes[c] = kLetter;
  for (int c = 'a'; c <= 'z'; ++c) classes[c] = kLetter;
  for (int c = 192; c <= 255; ++c) classes[c] = kLetter;
  for (int c : {208, 222, 240, 254}) classes[c] = kNone;
  classes[247] = kNone;
  for (int c = '0'; c <= '9'; ++c) classes[c] = kDigit;
  for (int c = 33; c <= 47; ++c) classes[c] = kPunctuation;
  for (int c = 58; c <= 64; ++c) classes[c] = kPunctuation;
  for (int c = 91; c <= 96; ++c) classes[c] = kPunctuation;
  for (int c = 123; c <= 126; ++c) classes[c] = kPunctuation;
  for (int c = 161; c <= 191; ++c) classes[c] = kPunctuation;
  classes[215] = kPunctuation;
  for (int c : {9, 10, 12, 13, 32, 160}) classes[c] = kWhiteSpace;
  return classes;
}
constexpr std::array<CharClass, 256> kCharClasses = MakeCharClasses();

// The class of the character that holds byte p: a UTF-8 character counts whole, as the
// Windows-1252 byte it stands for (a letter when 1252 has none), so that in UTF-8 text a word
// never ends inside a character.
CharClass ClassAt(const char* text, unsigned length, unsigned p) {
  const auto byte = static_cast<unsigned char>(text[p]);
  if (byte < 0x80) return kCharClasses[byte];
  const std::string_view all(text, length);
  std::size_t start = 0;
  const std::size_t n = Utf8SequenceAt(all, p, start);
  // No whole UTF-8 character covers the byte, so it is classed by itself as a Windows-1252 byte.
  if (n == 0) return kCharClasses[byte];
  // For example, C3 A9 becomes the single byte E9, a letter, and both of its bytes get that class;
  // A9 looked up alone would count as punctuation.
  const std::string one = Utf8ToWindows1252(all.substr(start, n));
  // A real question mark is below 0x80 and has returned already, so "?" here can only mean that
  // 1252 lacks the character.
  return one == "?" ? kLetter : kCharClasses[static_cast<unsigned char>(one[0])];
}

// The spelling scans' view of a text.
class SpellChars {
 public:
  // Copies the pointer and the length, so an instance must not be used after an edit, which may
  // move the block or change the length.
  SpellChars(const char* text, unsigned length) : text(text), length(length) {}
  bool Letter(unsigned p) const { return ClassAt(text, length, p) == kLetter; }
  bool Punctuation(unsigned p) const { return ClassAt(text, length, p) == kPunctuation; }
  bool WhiteSpace(unsigned p) const { return ClassAt(text, length, p) == kWhiteSpace; }
  bool WordChar(unsigned p) const {
    const CharClass c = ClassAt(text, length, p);
    // The apostrophe is punctuation in the table but belongs inside a word, so "don't" is read as
    // one word.
    return c == kLetter || c == kDigit || text[p] == '\'';
  }

 private:
  const char* text;
  unsigned length;
};
// Word navigation knows a narrower white space.
bool IsWhiteSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// The NUL test is needed because strchr also finds the terminator of its string. Null markers
// match nothing.
bool IsMarker(const char* markers, char c) { return markers && c != '\0' && std::strchr(markers, c) != nullptr; }

}  // namespace

void WarnTextTooLong() { ResourceMessageBox(MB_ICONEXCLAMATION, 0, 0, kMsgTextTooLong); }

// A new text is one empty line rather than zero bytes, and it starts out unmodified.
TextBuf::TextBuf(unsigned capacityHint) {
  Reserve(std::min(capacityHint + 2, kMaxLength));
  text[0] = '\r';
  text[1] = '\n';
  length = 2;
}

TextBuf::TextBuf(IStreamFile* reader, unsigned long recordLength) { Load(reader, recordLength); }

TextBuf::~TextBuf() { delete[] text; }

// Copies the used bytes into a new block and frees the old one. It leaves length alone, so callers
// must raise length only afterwards, or bytes not yet written would be read from the old block.
void TextBuf::Reserve(unsigned newCapacity) {
  newCapacity = std::max(newCapacity, 2u);
  char* block = new char[newCapacity];
  if (text) std::memcpy(block, text, std::min(length, newCapacity));
  delete[] text;
  text = block;
  capacity = newCapacity;
}

void TextBuf::Load(IStreamFile* reader, unsigned long recordLength) {
  // The bytes just past the cut tell whether it falls inside a character.
  const unsigned n = static_cast<unsigned>(std::min<unsigned long>(recordLength, kMaxLoad + kCutLookAhead));
  delete[] text;
  text = nullptr;
  // Emptied before Reserve, so that none of the old text is carried into the new block.
  length = 0;
  // The two extra bytes let EndWithNewLine add its pair to an uncut record without allocating
  // again.
  Reserve(n + 2);
  if (reader) {
    // A read may deliver less than was asked for. When one delivers nothing, the text simply ends
    // there, shorter than the record.
    while (length < n) {
      unsigned got = reader->Read(text + length, n - length);
      if (got == 0) break;
      length += got;
    }
  }
  if (recordLength >= kMaxLoad) CutWithNote();
  EndWithNewLine();
  // Comes last because the Append in CutWithNote marks the text as modified.
  modified = false;
}

// The gap between kMaxLoad and kMaxLength leaves 300 bytes for the note; Append would silently
// drop what goes beyond them.
void TextBuf::CutWithNote() {
  length = static_cast<unsigned>(Utf8CutLength(std::string_view(text, length), kMaxLoad));
  std::string note = FormatResourceString(kMsgTextCutForDisplay, kDisplayLimitText);
  Append(note.data(), static_cast<unsigned>(note.size()));
}

void TextBuf::WriteTo(OStreamFile& writer) const { writer.Write(text, length); }

unsigned TextBuf::FitLength(unsigned n) const {
  unsigned room = GetRoom();
  if (n <= room) return n;
  WarnTextTooLong();
  return room;
}

// Adds n bytes of undefined content, which the caller must fill, and does not check kMaxLength, so
// callers measure the room first. With length 100 and capacity 102, adding 10 allocates 110 + 2048
// = 2158 bytes.
void TextBuf::Extend(unsigned n) {
  unsigned newLength = length + n;
  if (newLength > capacity) Reserve(newLength + kGrowBy);
  length = newLength;
}

// Positions past the end mean the end. The tail is measured before Extend changes length, and text
// is read only after it, since the block may have moved.
char* TextBuf::OpenGap(unsigned position, unsigned n) {
  position = std::min(position, length);
  unsigned tail = length - position;
  Extend(n);
  std::memmove(text + position + n, text + position, tail);
  return text + position;
}

// The source must lie outside this text, because OpenGap may free the block before the bytes are
// copied. The text counts as modified even when there is no room and nothing goes in.
void TextBuf::InsertText(unsigned position, const char* insert) {
  modified = true;
  const std::string_view inserted(insert);
  const auto n = static_cast<unsigned>(Utf8CutLength(inserted, std::min<std::size_t>(GetRoom(), inserted.size())));
  if (n == 0) return;
  std::memcpy(OpenGap(position, n), insert, n);
}

void TextBuf::InsertChar(unsigned position, char c) {
  modified = true;
  if (length < kMaxLength) *OpenGap(position, 1) = c;
}

// The pair goes in whole or not at all, so a lone CR is never left at the limit.
void TextBuf::InsertNewLine(unsigned position) {
  modified = true;
  if (length > kMaxLength - 3) return;
  char* gap = OpenGap(position, 2);
  gap[0] = '\r';
  gap[1] = '\n';
}

void TextBuf::Append(const char* bytes, unsigned n) {
  modified = true;
  n = std::min(n, GetRoom());
  if (n == 0) return;
  unsigned end = length;
  Extend(n);
  std::memcpy(text + end, bytes, n);
}

// A text of 60000 bytes can grow to 60002 here, which is why GetRoom answers 0 for lengths above
// the limit instead of subtracting. The modified flag is left as it was.
void TextBuf::EndWithNewLine() {
  if (length >= 2 && text[length - 2] == '\r' && text[length - 1] == '\n') return;
  unsigned end = length;
  Extend(2);
  text[end] = '\r';
  text[end + 1] = '\n';
}

void TextBuf::AppendLines(const char* bytes, unsigned n) {
  Append(bytes, n);
  EndWithNewLine();
}

unsigned TextBuf::Delete(unsigned position, unsigned n) {
  if (position >= length) return 0;
  modified = true;
  // Limiting n by what remains, rather than adding it to the position, keeps a huge n from
  // overflowing. It thus means "to the end".
  n = std::min(n, length - position);
  std::memmove(text + position, text + position + n, length - position - n);
  length -= n;
  return n;
}

// Applying it twice restores the text. Only ASCII letters change, so the bytes of longer UTF-8
// characters stay intact.
void TextBuf::Rot13(unsigned position, unsigned n) {
  if (position >= length) return;
  modified = true;
  unsigned end = position + std::min(n, length - position);
  for (unsigned i = position; i < end; ++i) {
    char& c = text[i];
    if ((c >= 'A' && c <= 'M') || (c >= 'a' && c <= 'm')) {
      c = static_cast<char>(c + 13);
    } else if ((c >= 'N' && c <= 'Z') || (c >= 'n' && c <= 'z')) {
      c = static_cast<char>(c - 13);
    }
  }
}

void TextBuf::CopyToClipboard(HWND window, unsigned position, unsigned n) const {
  position = std::min(position, length);
  n = std::min(n, length - position);
  // Clipboard data must be in movable memory, and CF_TEXT ends at a NUL, hence the extra byte. The
  // block is filled before the clipboard is opened, which keeps other programs locked out only
  // briefly.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n + 1);
  if (!block) throw XError(kLocClipboardAlloc, kMsgClipboardAlloc);
  char* bytes = static_cast<char*>(GlobalLock(block));
  std::memcpy(bytes, text + position, n);
  bytes[n] = '\0';
  GlobalUnlock(block);
  if (!OpenClipboard(window)) {
    GlobalFree(block);
    throw XError(kLocClipboardOpen, kMsgClipboardOpen);
  }
  if (!EmptyClipboard()) {
    GlobalFree(block);
    CloseClipboard();
    throw XError(kLocClipboardEmpty, kMsgClipboardEmpty);
  }
  if (!SetClipboardData(CF_TEXT, block)) {
    GlobalFree(block);
    CloseClipboard();
    throw XError(kLocClipboardSet, kMsgClipboardSet);
  }
  // The system owns the block once SetClipboardData has succeeded, so it is freed on the failing
  // paths alone. Those also close the clipboard if it was open.
  CloseClipboard();
}

namespace {

// The clipboard's text, ending at its terminator but never beyond its block or the largest text.
bool ReadClipboardText(HWND window, std::string& out) {
  if (!OpenClipboard(window)) return false;
  // The handle stays the clipboard's property: it is locked and copied from, never freed, and must
  // not be used after CloseClipboard.
  HGLOBAL block = static_cast<HGLOBAL>(GetClipboardData(CF_TEXT));
  if (!block) {
    CloseClipboard();
    return false;
  }
  const char* bytes = static_cast<const char*>(GlobalLock(block));
  const std::size_t limit = std::min<std::size_t>(GlobalSize(block), TextBuf::kMaxLength);
  if (bytes) out.assign(bytes, strnlen(bytes, limit));
  GlobalUnlock(block);
  CloseClipboard();
  return true;
}

// Each line of the text with the prefix before it, ending in CR LF.
std::string QuoteLines(const std::string& text, const std::string& prefix) {
  std::string quoted;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    quoted += prefix;
    quoted.append(text, start, end - start);
    quoted += "\r\n";
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  return quoted;
}

}  // namespace

bool TextBuf::ClipboardHoldsUtf8(HWND window) {
  std::string pasted;
  return ReadClipboardText(window, pasted) && IsUtf8BeyondAscii(pasted);
}

unsigned TextBuf::PasteFromClipboard(HWND window, unsigned position, const std::string* linePrefix) {
  std::string pasted;
  if (!ReadClipboardText(window, pasted)) return 0;
  modified = true;
  const std::string_view current(text, length);
  // Conversion and quoting both lengthen the text, so they come before the room is measured.
  if (!IsValidUtf8(pasted) && IsUtf8BeyondAscii(current)) pasted = Windows1252ToUtf8(pasted);
  if (linePrefix) pasted = QuoteLines(pasted, *linePrefix);
  const unsigned fits = FitLength(static_cast<unsigned>(std::min<std::size_t>(pasted.size(), kMaxLength)));
  const auto n = static_cast<unsigned>(Utf8CutLength(pasted, fits));
  if (n > 0) std::memcpy(OpenGap(position, n), pasted.data(), n);
  return n;
}

unsigned TextBuf::InsertStream(unsigned position, std::istream& in) {
  modified = true;
  unsigned room = GetRoom();
  if (room == 0) {
    WarnTextTooLong();
    return 0;
  }
  std::vector<char> collected(room);
  unsigned count = 0;
  using Traits = std::istream::traits_type;
  // Keeps two bytes free on each round, because an LF is stored as a pair.
  while (count + 1 < room) {
    Traits::int_type c = in.get();
    if (Traits::eq_int_type(c, Traits::eof())) break;
    if (c == '\n') {
      collected[count++] = '\r';
      collected[count++] = '\n';
    } else if (c == '\r' && in.peek() == '\n') {
      // A CR LF file line end: the LF brings the pair.
    } else {
      collected[count++] = Traits::to_char_type(c);
    }
  }
  // Thrown before the gap is opened, so a failed read inserts nothing. Reaching the end sets the
  // fail bit too, which is why eof is excluded.
  if (in.bad() || (in.fail() && !in.eof())) throw XError(kLocStreamRead, kMsgStreamRead);
  // Without eof the loop stopped for lack of room; the peek tells whether anything was really left
  // over.
  if (!in.eof() && !Traits::eq_int_type(in.peek(), Traits::eof())) {
    WarnTextTooLong();
    // The bytes just past the cut tell whether it falls inside a character.
    std::string cut(collected.data(), count);
    for (unsigned k = 0; k < kCutLookAhead && !Traits::eq_int_type(in.peek(), Traits::eof()); ++k)
      cut += Traits::to_char_type(in.get());
    count = static_cast<unsigned>(Utf8CutLength(cut, count));
  }
  if (count > 0) std::memcpy(OpenGap(position, count), collected.data(), count);
  return count;
}

int TextBuf::FindText(unsigned position, const char* pattern, unsigned& foundPosition, unsigned& foundLength) const {
  position = std::min(position, length);
  // The finder takes a NUL-terminated string and the block has no terminator, so the rest is
  // copied. The offset counts from that copy, and the 60000-byte limit keeps it within 16 bits.
  std::string rest(text + position, length - position);
  StringFinder finder(pattern, 0);
  std::uint16_t offset = 0;
  std::size_t matched = 0;
  if (!finder.Find(rest.c_str(), &offset, &matched)) return 0;
  foundPosition = position + offset;
  foundLength = static_cast<unsigned>(matched);
  return 1;
}

int TextBuf::FindRegexp(unsigned position, const TRegexp& pattern, unsigned& foundPosition,
                        unsigned& foundLength) const {
  std::size_t matchLength = 0;
  // The whole text is passed with a start index, so the result already counts from the beginning
  // and needs no position added.
  std::size_t at = pattern.find(text, length, &matchLength, std::min(position, length));
  if (at == TRegexp::NPOS) return 0;
  foundPosition = static_cast<unsigned>(at);
  foundLength = static_cast<unsigned>(matchLength);
  return 1;
}

// Forward goes to the start of the next word, backward to the start of this word or, from there,
// of the previous one. In "ab cd", going back from 4 gives 3, and from 3 gives 0.
unsigned TextBuf::SkipWord(int direction, unsigned position) const {
  unsigned p = std::min(position, length);
  if (direction >= 0) {
    while (p < length && !IsWhiteSpace(text[p])) ++p;
    while (p < length && IsWhiteSpace(text[p])) ++p;
    return p;
  }
  auto onBlank = [&](unsigned i) { return i < length && IsWhiteSpace(text[i]); };
  if (p > 0 && !onBlank(p)) --p;
  while (p > 0 && onBlank(p)) --p;
  while (p > 0 && !onBlank(p)) --p;
  if (onBlank(p) && p < length) ++p;
  return p;
}

unsigned TextBuf::FindWordStart(unsigned position, bool skipQuoted, const char* markers) const {
  const SpellChars chars(text, length);
  unsigned p = std::min(position, length);
  if (skipQuoted) {
    unsigned lineStart = p;
    while (lineStart > 0 && text[lineStart - 1] != '\n') --lineStart;
    unsigned q = lineStart;
    bool skipped = false;
    while (q < length && IsMarker(markers, text[q])) {
      while (q < length && text[q] != '\n') ++q;
      if (q < length) ++q;
      skipped = true;
    }
    if (skipped) {
      if (q >= length) return q;
      // The byte before q is an LF, so the backward scan below stops at once and cannot return
      // into the quoted lines.
      p = q;
    }
  }
  if (p >= length || chars.WhiteSpace(p)) {
    while (p < length && !chars.Letter(p)) ++p;
    return p;
  }
  while (p > 0 && !chars.WhiteSpace(p - 1)) --p;
  while (p < length && !chars.Letter(p)) ++p;
  return p;
}

// A word starts with a letter but may go on with digits, so "3rd day" gives "rd" and a count of 2.
// Longer words are cut to size - 1 bytes plus the NUL. When no letter follows, the result is 0 and
// the buffer is untouched.
DWORD TextBuf::GetWord(unsigned position, char* buffer, unsigned size) const {
  const SpellChars chars(text, length);
  unsigned p = std::min(position, length);
  while (p < length && !chars.Letter(p)) ++p;
  if (p >= length) return 0;
  unsigned count = 0;
  if (size > 1) buffer[count++] = text[p++];
  while (count + 1 < size && p < length && chars.WordChar(p)) buffer[count++] = text[p++];
  if (size > 0) buffer[count] = '\0';
  return static_cast<DWORD>(MAKELONG(1, static_cast<WORD>(count)));
}

// Passes the word at or after the position, then looks for the next letter. Without a next word it
// returns 0 and leaves position at the end of the text.
int TextBuf::NextWord(unsigned& position, bool skipQuoted, const char* markers, bool& separator) const {
  const SpellChars chars(text, length);
  separator = false;
  unsigned p = std::min(position, length);
  while (p < length && !chars.Letter(p)) ++p;
  while (p < length && chars.WordChar(p)) ++p;
  if (p >= length) {
    position = p;
    return 0;
  }
  while (p < length && !chars.Letter(p)) {
    if (chars.Punctuation(p)) separator = true;
    if (skipQuoted && text[p] == '\n' && p + 1 < length && IsMarker(markers, text[p + 1])) {
      // The whole quoted line is passed over, up to its own LF.
      separator = true;
      ++p;
      while (p < length && text[p] != '\n') ++p;
      // The LF that ends the quoted line is examined again, so that a quoted line directly after
      // it is skipped too.
      continue;
    }
    ++p;
  }
  position = p;
  return p < length ? 1 : 0;
}

// Removes the word with the blanks around it and puts one blank back if needed. In "the the cat",
// position 4 removes bytes 3 to 7 and reinserts a blank, leaving "the cat" and returning 4. In
// "the the." no blank returns, leaving "the.".
unsigned TextBuf::DeleteWord(unsigned position) {
  const SpellChars chars(text, length);
  position = std::min(position, length);
  unsigned s = position;
  while (s > 0 && chars.WhiteSpace(s - 1) && text[s - 1] != '\n') --s;
  // Blanks that open the text or follow punctuation are not taken along; the deletion then starts
  // at the position itself.
  if ((s == 0 && s < length && chars.WhiteSpace(0)) || (s > 0 && chars.Punctuation(s - 1))) s = position;

  unsigned e = position;
  while (e < length && !chars.Letter(e)) ++e;
  while (e < length && chars.WordChar(e)) ++e;
  while (e < length && !chars.Letter(e) && !chars.Punctuation(e) && text[e] != '\r' && text[e] != '\n') ++e;

  // A blank keeps the neighbours apart unless the word ended right at punctuation or a line end.
  bool keepBlank = s != position &&
                   !(e < length && (chars.Punctuation(e) || text[e] == '\r' || text[e] == '\n') &&
                     e > 0 && !chars.WhiteSpace(e - 1));
  unsigned removed = Delete(s, e - s);
  if (keepBlank) {
    InsertChar(s, ' ');
    --removed;
  }
  return removed;
}
