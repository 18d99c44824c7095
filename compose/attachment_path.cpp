/*
 * Resolves both the stored name and the folder to canonical paths and then compares them as text.
 * When the file itself cannot be resolved, its parent is resolved instead, which tells a missing
 * file from a name that leads elsewhere.
 */
#include "compose/attachment_path.h"

#include <climits>
#include <cstdlib>
#include <memory>

namespace {

// The canonical form of an existing path; empty when it cannot be resolved.
std::string Canonical(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : std::string();
}

bool IsInside(const std::string& path, const std::string& folder) {
  // The slash check keeps /a/files2/x out of /a/files, and the size check asks for a name after
  // the slash.
  return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

}  // namespace

AttachmentPlace LocateAttachment(const std::string& stored, const std::string& folder, std::string& path) {
  path.clear();
  const std::string root = Canonical(folder);
  if (root.empty() || stored.empty() || stored[0] != '/') return AttachmentPlace::kOutside;
  const std::string file = Canonical(stored);
  if (!file.empty()) {
    // The root folder is passed as empty because its own slash is the one IsInside looks for.
    if (!IsInside(file, root == "/" ? std::string() : root)) return AttachmentPlace::kOutside;
    path = file;
    return AttachmentPlace::kInside;
  }
  // No file: the place it would lie in must still be the folder's.
  const std::string::size_type slash = stored.rfind('/');
  const std::string parent = Canonical(slash == 0 ? std::string("/") : stored.substr(0, slash));
  const std::string name = stored.substr(slash + 1);
  if (parent.empty() || name.empty() || name == "." || name == "..") return AttachmentPlace::kOutside;
  const std::string where = parent + "/" + name;
  return parent == root || IsInside(where, root) ? AttachmentPlace::kMissing : AttachmentPlace::kOutside;
}
