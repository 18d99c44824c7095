// The text of the exception being handled, for the boxes and logs that report it.
#pragma once

#include <string>

// Its own text, or "Unknown error." when it has none.
std::string CurrentExceptionText();
