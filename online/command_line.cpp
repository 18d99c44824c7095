/*
 * Refuses, by throwing, any text that would break a one-line server command.
 */
#include "online/command_line.h"

#include "foundation/xerror.h"

namespace {

constexpr std::uint32_t kLocLineBreak = MakeLocation(kLocProductApp, 52, 102);
constexpr int kLineBreakInCommand = 4799;

}  // namespace

void CheckCommandLine(const std::string& text) {
  // The explicit length 3 keeps the NUL in the searched set.
  if (text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) throw XError(kLocLineBreak, kLineBreakInCommand);
}
