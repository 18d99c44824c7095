// The base of the system's parsers: the state stack, the restart protocol and the error hook
// through which a parse driver reports overflow, syntax errors and failed recovery.
#pragma once

#include <cstdint>
#include <memory>

class Scanner;

class BaseParser {
 public:
  explicit BaseParser(int stackCapacity);
  virtual ~BaseParser();
  BaseParser(const BaseParser&) = delete;
  BaseParser& operator=(const BaseParser&) = delete;

  // 0 when the input was accepted, 1 when the parse was abandoned.
  virtual int Parse(Scanner* scanner);
  // For 4194 the base returns 1 (recover and go on); every other id throws XError with it.
  virtual int HandleError(int messageId);

  int ErrorCount() const { return errorCount_; }

 protected:
  virtual int DoParse(Scanner* scanner) = 0;

  // Driver helpers. A new parse starts afresh after construction and after an accepted input.
  void BeginParse(int startState);
  // False: the stack is full and the parse is to be abandoned.
  bool PushState(int state);
  void PopStates(int count);
  int TopState() const { return stack_[top_]; }
  int StackDepth() const { return top_; }
  // False: the parse is to be abandoned.
  bool ReportSyntaxError();
  bool ReportRecoveryFailure();
  int Accept();

  std::int16_t lookahead_ = -1;
  std::uint16_t recoveryCount_ = 0;
  std::int16_t currentAction_ = 0;
  std::int16_t currentState_ = 0;

 private:
  bool Report(int messageId);

  std::int16_t errorCount_ = 0;
  bool restart_ = true;
  int capacity_;
  std::unique_ptr<std::int16_t[]> stack_;
  int top_ = 0;
};
