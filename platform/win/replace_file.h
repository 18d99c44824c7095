// Replacing a text file whole: written beside it ("<path>.~tmp"), synced and renamed over it,
// so that a crash or a full disk leaves the old file or the new one, never a cut one. The
// profile-string writes and the first settings file share it.
#pragma once

#include <string>

// A file that exists keeps its permissions; false when any step fails or the name is not a
// regular file (the file is then as it was).
bool ReplaceFileContents(const std::string& path, const std::string& text);
