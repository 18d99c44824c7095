// The in-memory text of one message, as the viewer shows it and the compose window edits it:
// at most 60000 bytes with CR LF line ends, in one growable block. Offers editing at a
// position, loading and saving a block-file record, the clipboard, ROT13, word navigation
// and the word scans of the spelling checker.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/win/windows.h"

class IStreamFile;
class OStreamFile;
class TRegexp;

class TextBuf {
 public:
  static constexpr unsigned kMaxLength = 60000;
  // A stored record is shown up to this many bytes, followed by a note that it was cut.
  static constexpr unsigned kMaxLoad = 59700;

  explicit TextBuf(unsigned capacityHint = 0);
  TextBuf(IStreamFile* reader, unsigned long length);
  TextBuf(const TextBuf&) = delete;
  TextBuf& operator=(const TextBuf&) = delete;
  ~TextBuf();

  void Load(IStreamFile* reader, unsigned long length);
  // Cuts the text at kMaxLoad, never inside a UTF-8 character, and appends the note that the
  // message is longer than can be shown.
  void CutWithNote();
  void WriteTo(OStreamFile& writer) const;

  unsigned GetLength() const { return length; }
  char* GetPtr(unsigned position) { return text + position; }
  const char* GetPtr(unsigned position) const { return text + position; }
  bool IsModified() const { return modified; }
  void SetModified(bool flag) { modified = flag; }

  void Clear() { length = 0; }
  unsigned GetRoom() const { return length >= kMaxLength ? 0 : kMaxLength - length; }
  // n when it fits the room; else the room, after telling the user.
  unsigned FitLength(unsigned n) const;
  void Extend(unsigned n);
  char* OpenGap(unsigned position, unsigned n);

  // The inserting operations stay within kMaxLength: InsertText and Append cut silently (InsertText,
  // like pasting, never inside a UTF-8 character), InsertChar and InsertNewLine do nothing at the
  // limit.
  void InsertText(unsigned position, const char* insert);
  void InsertChar(unsigned position, char c);
  void InsertNewLine(unsigned position);
  void Append(const char* bytes, unsigned n);
  // Not limited by the room, so that a full text still ends with a line end.
  void EndWithNewLine();
  void AppendLines(const char* bytes, unsigned n);
  unsigned Delete(unsigned position, unsigned n);
  void Rot13(unsigned position, unsigned n);

  void CopyToClipboard(HWND window, unsigned position, unsigned n) const;
  // With a line prefix, every pasted line gets it in front (pasting as a quote). Windows-1252
  // text pasted into UTF-8 text goes in as UTF-8.
  unsigned PasteFromClipboard(HWND window, unsigned position, const std::string* linePrefix = nullptr);
  // Whether the clipboard's text is UTF-8 beyond ASCII, which text of Windows-1252 bytes must
  // become UTF-8 to take.
  static bool ClipboardHoldsUtf8(HWND window);
  // Inserts a text stream with its LF or CR LF line ends as CR LF; cut with a warning, never
  // inside a UTF-8 character.
  unsigned InsertStream(unsigned position, std::istream& in);

  // Searches from the position (at most the length) to the end; 1 with the match's position
  // and length when found. FindText ignores case.
  int FindText(unsigned position, const char* pattern, unsigned& foundPosition, unsigned& foundLength) const;
  int FindRegexp(unsigned position, const TRegexp& pattern, unsigned& foundPosition, unsigned& foundLength) const;

  unsigned SkipWord(int direction, unsigned position) const;
  unsigned FindWordStart(unsigned position, bool skipQuoted, const char* markers) const;
  // Copies the word at or after the position; found in the low word of the result, the
  // length copied in the high word.
  DWORD GetWord(unsigned position, char* buffer, unsigned size) const;
  // separator: punctuation or a skipped quoted line lay between the two words.
  int NextWord(unsigned& position, bool skipQuoted, const char* markers, bool& separator) const;
  unsigned DeleteWord(unsigned position);

 private:
  void Reserve(unsigned capacity);

  unsigned length = 0;
  unsigned capacity = 0;
  char* text = nullptr;
  bool modified = false;
};

// The warning that a text was cut to fit the 60000 bytes.
void WarnTextTooLong();
