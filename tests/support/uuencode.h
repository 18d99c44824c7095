// Uuencoded data lines for decoder tests: up to 45 bytes a line, each group of three padded.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> UuEncodeLines(const std::string& data);
