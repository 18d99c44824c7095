// The second thread of a large header retrieval: it reads blocks of overview lines into parsed
// headers while the main thread receives the next ones, and writes the header texts the main
// thread has laid out. It touches nothing but what it is given (no store object, no setting),
// and does its work in the order it came.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/string_pool.h"
#include "store/parsed_header.h"

// Whole overview lines, each ended by a NUL, and once read the headers they hold, whose texts
// lie in the arena and in the lines.
struct XoverBlock {
  std::string lines;
  std::vector<ParsedHeader> headers;
  StringPool arena;
  std::exception_ptr failure;  // of the reading; the headers before it stand
  std::atomic<bool> done{false};
  std::size_t taken = 0;  // headers the buffer has taken in (main thread only)

  // Reads every line; sets done.
  void Parse();
};

class XoverParseThread {
 public:
  // Throws std::system_error when no thread can be started.
  XoverParseThread();
  // Finishes the block under way and leaves the rest.
  ~XoverParseThread();
  XoverParseThread(const XoverParseThread&) = delete;
  XoverParseThread& operator=(const XoverParseThread&) = delete;

  // The block is read after the work given before; it must stay until it is done or the thread
  // ends.
  void Give(XoverBlock& block);
  // Other work, after that given before; it must not throw.
  void Give(std::function<void()> work);
  // Returns once the block given is done.
  void WaitDone(const XoverBlock& block);
  // Returns once all the work given is done.
  void WaitIdle();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable given_;
  std::condition_variable finished_;
  std::deque<std::function<void()>> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};
