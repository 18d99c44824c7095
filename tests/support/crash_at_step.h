// Fault injection for crash tests: stops every file change from a chosen step on, as a kill
// there would, optionally cutting the write at that step to half its bytes.
#pragma once

#include <cstddef>

class CrashAtStep {
 public:
  CrashAtStep(int step, bool cutWrite);
  ~CrashAtStep();
  CrashAtStep(const CrashAtStep&) = delete;
  CrashAtStep& operator=(const CrashAtStep&) = delete;

  // Whether the work got as far as the step: once it does not, every step has been tried.
  bool Reached() const { return seen > step; }

 private:
  int step;
  bool cutWrite;
  int seen = 0;
};
