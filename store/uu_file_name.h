// The output file of a uuencoded attachment. The name in a "begin" line is outside input: only
// its last path component counts, it becomes a short name of allowed characters that never
// starts with a dot, and the file is created inside the output directory without ever replacing
// an existing file (numbered names instead).
#pragma once

#include <string>

// The short name ("NAME.EXT", at most 8 and 3 characters) that the begin line's name gives.
std::string UuShortName(const std::string& beginName);

// Creates the file exclusively in the directory under the short name or, while that exists, a
// numbered one; the open descriptor (or -1 with errno set) and the path.
int CreateUuOutputFile(const std::string& directory, const std::string& shortName, std::string& path);
