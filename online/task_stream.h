// The receiver of a server's multi-line reply: it cuts the bytes into lines, removes the extra
// dot of dot-stuffed lines, recognises the terminating dot line and hands each line whole to
// the virtual line handler. Each task kind has its own subclass that puts the lines where they
// belong; the connection reads and drops its keep-alive reply through a plain one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "online/win_socket.h"

class TaskMgrX;

class TaskStream : public WinSockReceiver {
 public:
  // A longer line comes to OnLinePiece in pieces of this length, never to OnLine, where a
  // handler would take its pieces for several lines.
  static constexpr std::size_t kLongestLine = 1 << 20;

  explicit TaskStream(TaskMgrX* connection = nullptr) : connection_(connection) {}

  // 1 while more data is wanted, 0 once the terminating dot line has been seen. The reply may
  // arrive split anywhere; the matcher carries over between calls.
  int OnData(const char* bytes, int count) override;
  int TakenAtEnd(int) const override { return takenAtEnd_; }
  // Before each reply: no lines counted, at the start of a line (the status line before the
  // data has already ended).
  void Reset();

  // Complete lines received since the last reset, dropped ones included.
  std::uint32_t LineCount() const { return lineCount_; }

 protected:
  // One line without its CR LF and without the extra dot. The handler may change the text (a
  // body stream appends CR LF before it stores it).
  virtual void OnLine(std::string& line);
  // The pieces of a line longer than kLongestLine, the last one with last set. This one drops
  // the line whole (logged on the connection, when there is one); a stream that stores the text
  // as it comes joins the pieces instead.
  virtual void OnLinePiece(std::string& piece, bool last);

 private:
  // Adds text to the current line, handing it on in pieces once it passes kLongestLine.
  void Store(const char* text, std::size_t n);
  void EndLine();

  TaskMgrX* connection_;
  std::uint32_t lineCount_ = 0;
  // Characters of CR LF "." CR LF matched so far: 0 inside a line, 1 after a CR, 2 at the start
  // of a line, 3 after a dot there, 4 after that dot and a CR.
  int matched_ = 2;
  int takenAtEnd_ = 0;  // bytes of the last call up to the end of the data
  std::string line_;
  bool inPieces_ = false;      // the current line has been handed on in pieces
  std::size_t dropped_ = 0;    // characters of an over-long line dropped so far
};
