// Where a decoded file's stored name points. Only a file inside the group's attachment folder,
// after every link and ".." is resolved, is ever opened or deleted.
#pragma once

#include <string>

enum class AttachmentPlace { kInside, kMissing, kOutside };

// kInside with the canonical path of the file; kMissing when no file lies there (in the folder);
// kOutside when the name leads out of the folder, or the folder itself is gone.
AttachmentPlace LocateAttachment(const std::string& stored, const std::string& folder, std::string& path);
