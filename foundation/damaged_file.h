// A file that its reader finds damaged on opening is neither used nor written over: the user
// is told which file it was, it is moved aside under a new name, and its reader starts it
// empty. The copy set aside stays for whoever can still read something from it.
#pragma once

#include <string>

// Renames the file to the first free "<path>.damaged", "<path>.damaged2" ... and shows
// message 4800; answers the new name, empty when the file could not be moved (it is then
// left where it is).
std::string SetAsideDamagedFile(const std::string& path);
// The same move without a message, for a file that goes with a damaged one (the data file of
// a damaged index, so that its texts are neither lost nor taken for another index's).
std::string MoveAsideWithDamagedFile(const std::string& path);
