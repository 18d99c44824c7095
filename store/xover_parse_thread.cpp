#include "store/xover_parse_thread.h"

void XoverBlock::Parse() {
  try {
    // Each line's end is found before it is cut into fields.
    for (std::size_t at = 0, next; at < lines.size(); at = next) {
      next = at + std::char_traits<char>::length(lines.data() + at) + 1;
      ParseXoverLine(lines.data() + at, arena, headers.emplace_back());
    }
  } catch (...) {
    failure = std::current_exception();
  }
  done.store(true, std::memory_order_release);
}

XoverParseThread::XoverParseThread() : thread_([this] { Run(); }) {}

XoverParseThread::~XoverParseThread() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  given_.notify_one();
  thread_.join();
}

void XoverParseThread::Give(XoverBlock& block) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(&block);
  }
  given_.notify_one();
}

void XoverParseThread::WaitDone(const XoverBlock& block) {
  std::unique_lock<std::mutex> lock(mutex_);
  finished_.wait(lock, [&] { return block.done.load(std::memory_order_acquire); });
}

void XoverParseThread::Run() {
  for (;;) {
    XoverBlock* block;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      given_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      block = queue_.front();
      queue_.pop_front();
    }
    block->Parse();
    // A waiter tests and waits under the lock: taking it once between the change and the notice
    // makes sure the notice cannot fall between its test and its wait.
    { const std::lock_guard<std::mutex> lock(mutex_); }
    finished_.notify_all();
  }
}
