// The greeting the mail dialogue sends when it asks the system for the host name.
#pragma once

#include <string>

std::string ExpectedHelo();
