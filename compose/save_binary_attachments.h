// The commands that turn a selection of articles into decoded files: Save and Launch Binary
// Attachments, launching a decoded file when its article is viewed, and the quiet save of the
// articles marked for file retrieval.
#pragma once

#include "foundation/set_n.h"

class ArticleList;

// Finds the files of the selection, asks or reports when some are incomplete (never when quiet),
// hands the complete ones to the file task (or, offline with AutoView 1 and bodies to fetch,
// marks them for file retrieval) and, with launch, opens the files decoded before. Saving a file
// decoded before whose file has left the disk decodes it again where its text can still be had
// (its sections keep their notes when it is not decoded after all); a stored name that leads out
// of the attachment folder is reported.
void SaveBinaryAttachments(ArticleList& list, const SetN& selection, bool quiet, bool launch, bool decodedOnly);
// The quiet save of the articles marked for file retrieval, when going online.
void SaveMarkedFiles(ArticleList& list, const SetN& positions);
