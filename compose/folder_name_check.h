// The check that the New Folder and Rename Folder dialogs make of a typed folder name before
// they close: blank and taken names are refused with a box that says why.
#pragma once

#include <string>

class GroupFile;

// The folder's own current name (oldName) is no clash for a rename; it must match exactly, so
// a change of case alone is checked like any other new name.
bool CheckFolderName(GroupFile& groups, const std::string& name, const std::string* oldName);
