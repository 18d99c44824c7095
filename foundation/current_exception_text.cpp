/*
 * Rethrows the exception being handled to read its text.
 */
#include "foundation/current_exception_text.h"

#include <exception>

#include "foundation/resource_string.h"

namespace {

constexpr int kUnknownError = 4486;

}  // namespace

std::string CurrentExceptionText() {
  try {
    // Needs an active handler: with no current exception this throw ends the program.
    throw;
  } catch (const std::exception& error) {
    if (*error.what()) return error.what();
  } catch (...) {
  }
  return ResourceString(kUnknownError);
}
