// The Rename Folder dialog belongs to the folder dialogs; they install it here when they are
// built. Until one is installed, the panes' Rename Folder command stays disabled.
#pragma once

#include <functional>

#include "platform/win/windows.h"

class TWindow;

// Runs the dialog for the folder of that group-file record, owned by parent.
using RenameFolderRunner = std::function<void(TWindow* parent, LONG folderRecord)>;

const RenameFolderRunner& GetRenameFolderRunner();
void SetRenameFolderRunner(RenameFolderRunner runner);
