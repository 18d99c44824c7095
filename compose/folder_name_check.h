// The check that the New Folder and Rename Folder dialogs make of a typed folder name before
// they close: blank and taken names are refused with a box that says why. Also the quiet test
// of a folder name that comes from a file rather than from the user.
#pragma once

#include <string>

#include "store/group_name_file.h"

class GroupFile;

// The longest folder name, in characters.
constexpr std::string::size_type kMaxFolderNameLength = GroupNameFile::kMaxNameLength;
// The text limit of a field where a folder name is typed: the longest name and its terminating zero.
constexpr unsigned kFolderNameLimit = kMaxFolderNameLength + 1;

// The folder's own current name (oldName) is no clash for a rename; it must match exactly, so
// a change of case alone is checked like any other new name.
bool CheckFolderName(GroupFile& groups, const std::string& name, const std::string* oldName);

// The name without blanks at both ends when it is usable as a folder name: not empty, no control
// characters, at most kMaxFolderNameLength characters; empty otherwise.
std::string UsableFolderName(const std::string& name);
