// The header fetch against a real news server: a private INN on 127.0.0.1, started as the
// integration tests start theirs, is fed the benchmark's articles for one group; a plain client
// reads the group's overview once (the wire), then the program gets the group's new headers into
// an empty database.
#pragma once

#include <string>
#include <vector>

#include "bench/fetch/bench_program.h"

struct InnFetch {
  bool started = false;  // false: INN is not installed or cannot start here (the reason in failure)
  std::string failure;   // empty when the figures are good
  std::uint32_t articles = 0;
  double feedMs = 0;
  // One of each per run, the wire read just before the fetch.
  std::vector<double> wireMs;
  std::vector<Program::Timing> fetch;
};

// The articles are made from the overview lines (subject, author, date, message-id and
// references as they stand there, a one-line body). Each of the runs fetches into an empty
// database again; the group is left subscribed with the last run's headers.
InnFetch FetchFromInn(Program& program, const std::vector<std::string>& overview, int runs = 1);
