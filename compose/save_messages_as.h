// Save Messages As: the selected messages of a group or folder into one text file.
#pragma once

#include <string>

#include "compose/saved_message.h"
#include "foundation/set_n.h"

class ArticleList;
class TWindow;

// The whole command: the dialog, then the save with its progress and its errors.
void SaveMessagesAs(TWindow* parent, ArticleList& list, const SetN& selection);

// The save itself, in ascending position order; messages without a stored body are skipped.
// Errors are shown (4722, 4723); false when the save failed.
bool SaveMessagesToFile(ArticleList& list, const SetN& selection, const SaveFormat& format, const std::string& path);
