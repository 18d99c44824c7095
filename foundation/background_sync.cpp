/*
 * Runs fsync on a worker thread, chained so that an earlier sync ends first and its errno wins
 * over a later one.
 */
#include "foundation/background_sync.h"

#include <unistd.h>

#include <cerrno>

BackgroundSync::BackgroundSync(int fd, std::unique_ptr<BackgroundSync> earlier)
    : worker([this, fd, earlier = std::move(earlier)] {
        // The member error is declared before worker, so it is initialised before the thread can
        // write it.
        error = earlier ? earlier->Wait() : 0;
        if (::fsync(fd) != 0 && error == 0) error = errno;
      }) {}

BackgroundSync::~BackgroundSync() { Wait(); }

int BackgroundSync::Wait() {
  if (worker.joinable()) worker.join();
  return error;
}
