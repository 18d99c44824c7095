// A table-driven parser whose states carry semantic values: one value beside each state of the
// stack, so that a reduction reads the values of its symbols where the states were.
#pragma once

#include <vector>

#include "foundation/base_parser.h"

template <typename Value>
class Parser : public BaseParser {
 protected:
  explicit Parser(int stackCapacity) : BaseParser(stackCapacity), values(stackCapacity + 1) {}

  // False: the stack is full and the parse is abandoned.
  bool Push(int state, Value value) {
    if (!PushState(state)) return false;
    values[StackDepth()] = value;
    return true;
  }
  // The value of the i-th symbol (from 1) of a rule of the given length about to be reduced.
  Value RuleValue(int length, int i) const { return values[StackDepth() - length + i]; }

  Value shifted{};    // the value of the last shifted token
  Value reduction{};  // the value of the reduction in progress
  Value delivered{};  // the value the scanner gave with the lookahead

 private:
  std::vector<Value> values;
};
