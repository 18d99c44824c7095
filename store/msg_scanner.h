// Reads a message in RFC 822 text form line by line: its header field by field, folded lines
// joined, then its body, copied to an output stream in one of five copy modes. Also recognises
// the "From " separator lines of Unix mailbox files.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

class DateTime;
class MsgFields;

// 1-12 for "Jan" .. "Dec" in any letter case, 0 for anything else.
int MonthFromName(const char* name);

class MSGScanner {
 public:
  // Body copy modes.
  enum CopyMode {
    kCopyPlain = 0,
    kCopyDotTerminated = 1,  // input ends at a "." line; a leading dot is undoubled
    kCopyTransmit = 2,       // output gets doubled leading dots and the final "." line
    kCopyMailboxEscape = 3,  // ">" before lines that look like mailbox separators
    kCopyStopAtSeparator = 4,
  };

  explicit MSGScanner(std::istream* input = nullptr);
  MSGScanner(const MSGScanner&) = delete;
  MSGScanner& operator=(const MSGScanner&) = delete;

  void Attach(std::istream* input);
  void Reset();

  // Makes the next line current and holds it, so that the next call returns it again until it
  // is released; 0 at the end of input. Lines are kept whole, however long.
  int ReadLine();
  void ReleaseLine() { lineHeld = false; }
  const std::string& GetLine() const { return line; }
  std::uint32_t GetLineCount() const { return lineCount; }

  // The id of the next header field; 42 at the blank line before the body, 43 at the end of
  // input, 41 for a name the field table does not hold. The name as written goes to *name.
  int NextField(std::string* name = nullptr);
  // The pending field's value with its continuation lines, joined by "\r\n" and kept as they
  // stand with keepLineEnds, else by one blank without their indentation.
  std::string GetFieldValue(bool keepLineEnds);
  void ReadFields(MsgFields& fields);

  // Copy the rest of the body; both flush the output and return whether it is still good.
  // With yield, waiting window messages are handled after every 1000 characters copied.
  bool CopyBody(std::ostream& out, int mode, bool yield);
  bool CopyBodyPrefixed(std::ostream& out, int mode, const char* prefix, bool yield);

  // Drops body lines up to the end of input or, with stopAtDot, up to a "." line, which stays
  // current. 0 at the end of input.
  int SkipBody(bool stopAtDot);

  // Tests the current line. The quick test asks only for "From " and an at sign; the full test
  // also wants the address followed by weekday, month, day, time and year, and a valid date,
  // which goes to *date when one is given.
  int IsMailboxSeparator(bool fullTest, DateTime* date = nullptr);
  // Consumes lines up to and including the next full separator; 0 at the end of input.
  int FindMailboxSeparator(DateTime* date = nullptr);

 private:
  // Drops the held line and the continuation lines after it.
  void SkipFieldLines();
  bool IsContinuationLine() const;

  std::istream* input;
  int headerState = 0;  // 0 between fields, 1 a field is pending, 2 the body is reached
  bool lineHeld = false;
  std::string line;
  std::string::size_type valueStart = 0;
  std::uint32_t lineCount = 0;
};
