// One fsync of an open file run on a worker thread: the disk writes a large file out while the
// caller goes on with its work. The worker touches nothing but the descriptor.
#pragma once

#include <memory>
#include <thread>

class BackgroundSync {
 public:
  // Starts forcing the file's content to the disk once the earlier sync, if any, has ended
  // (its failure becomes this one's); fd must stay open until Wait returns.
  explicit BackgroundSync(int fd, std::unique_ptr<BackgroundSync> earlier = nullptr);
  // Waits, so that the descriptor is never closed under the worker.
  ~BackgroundSync();
  BackgroundSync(const BackgroundSync&) = delete;
  BackgroundSync& operator=(const BackgroundSync&) = delete;

  // Waits for the sync: 0 when it succeeded, else its errno.
  int Wait();

 private:
  int error = 0;
  std::thread worker;
};
