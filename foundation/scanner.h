// The run time of the system's lexical scanners: a character buffer with push-back over an input
// stream, and the longest-match driver that every scanner's Scan runs over its own state machine.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <streambuf>
#include <memory>

// What a state of a scanner's state machine accepts.
struct ScanAcceptance {
  std::int16_t rule = 0;       // 0: nothing
  std::int8_t headLength = 0;  // > 0: only that many characters form the token; the rest is context
  bool final = false;          // nothing leads on from the state
};

class Scanner {
 public:
  static constexpr int kEndOfInput = 257;  // NextChar at the end of the input
  static constexpr int kNeedMoreInput = 0x8000;

  // The stream stays with its owner; capacity bounds a token and the pushed-back characters.
  // The table gives what each state of the scanner's machine accepts, indexed by state.
  Scanner(std::istream* input, int capacity, std::uint32_t driverLocation, const ScanAcceptance* acceptTable);
  virtual ~Scanner();
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;

  // The next token code: 0 at the end of the input, kNeedMoreInput when fed characters ran out.
  virtual int Scan() = 0;
  // Called when the input has ended between tokens; 0 means new input was attached.
  virtual int EndOfInput();

  int NextChar();            // 0..255, or kEndOfInput
  int UnreadChar(int c);     // throws 4192 when the buffer is full
  void CutToken(int index);  // ends the token at index when that is not beyond the buffered text
  bool SkipPast(const char* text);
  int FeedChar(int c);       // push mode: kEndOfInput ends the input
  int Resume();
  std::istream* SetInput(std::istream* input, std::int32_t line);
  void ResetState();

  int Column() const;
  std::int32_t LineNumber() const { return line_; }
  std::uint32_t CharactersRead() const { return charactersRead_; }
  // The text of the last token, terminated where the token ends.
  const char* TokenText() const { return buffer_.get(); }
  int TokenLength() const { return tokenEnd_; }

  int StartCondition() const { return startCondition_; }
  void SetStartCondition(int condition) { startCondition_ = static_cast<std::int16_t>(condition); }

 protected:
  static constexpr int kJamState = 0;
  static constexpr int kDropText = -1;  // an action's result: drop the matched text, go on

  // The start state of (start condition + 1 at the beginning of a line).
  virtual int StartState(int startIndex) const = 0;
  // The state after character c (0..255), or kJamState.
  virtual int NextState(int state, int c) const = 0;
  // A token code, or kDropText.
  virtual int Action(int rule) = 0;

  // The common Scan of every scanner.
  int RunScan();

 private:
  enum class Stop { kJammed, kNeedMore, kInputEnded, kEndInToken };
  Stop Follow(bool resumed, bool continuing);
  int ReadStreamChar();
  void ConsumeText(int length);
  void PrepareStream(std::istream* input);

  int capacity_;
  std::uint32_t driverLocation_;
  const ScanAcceptance* accepts_;
  std::unique_ptr<char[]> buffer_;
  std::unique_ptr<std::uint16_t[]> history_;
  std::istream* input_;
  std::streambuf* source_ = nullptr;
  int position_ = 0;
  int state_ = kJamState;
  int tokenEnd_ = 0;
  int fill_ = 0;
  char hidden_ = 0;
  int lastChar_ = '\n';
  bool endOfInput_ = false;
  bool tokenMatched_ = true;
  bool resume_ = false;
  std::int32_t line_ = 1;
  std::uint16_t column_ = 0;
  std::int16_t startCondition_ = 0;
  std::uint32_t charactersRead_ = 0;
};

// A scanner that hands each token's semantic value to its reader.
template <typename Value>
class GScanner : public Scanner {
 public:
  using Scanner::Scanner;
  virtual Value* TokenValue() { return &value_; }

 protected:
  Value value_{};
};
