/*
 * Runs queued work on one thread, taking each item under the mutex but running it outside, so that
 * more can be given meanwhile. The queue and both flags are touched only under that mutex, and
 * waiters are woken after each finished item.
 */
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
  // Set after a failure too, so a waiter does not hang; the release pairs with the acquire in
  // WaitDone and makes the headers and the failure visible there.
  done.store(true, std::memory_order_release);
}

// thread_ is declared last, so the mutex, queue and flags exist before Run uses them.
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
  Give([&block] { block.Parse(); });
}

void XoverParseThread::Give(std::function<void()> work) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(work));
  }
  given_.notify_one();
}

void XoverParseThread::WaitDone(const XoverBlock& block) {
  std::unique_lock<std::mutex> lock(mutex_);
  finished_.wait(lock, [&] { return block.done.load(std::memory_order_acquire); });
}

void XoverParseThread::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  finished_.wait(lock, [&] { return queue_.empty() && !busy_; });
}

void XoverParseThread::Run() {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      given_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      work = std::move(queue_.front());
      queue_.pop_front();
      // Set in the same locked step as the removal, or WaitIdle could see an empty queue with work
      // still running.
      busy_ = true;
    }
    work();
    {
      // A waiter tests and waits under the lock, so the notice cannot fall between the two.
      const std::lock_guard<std::mutex> lock(mutex_);
      busy_ = false;
    }
    finished_.notify_all();
  }
}
