// Opening decoded files with the desktop's program for their type, and deleting them. A file is
// found only through the name the decoder recorded in the store, and only inside the group's
// attachment folder; a file that is itself a program is never started.
#pragma once

#include "foundation/set_n.h"
#include "online/retrieve_files_info.h"

class ArticleList;

// Opens every file of the work order (its list is the list given); a file that opens marks its
// sections read. Failures are reported file by file, asking whether to go on while files remain.
void LaunchAttachments(ArticleList& list, const RetrieveFilesInfo& info);
// The same on the list that the work order names, from the run's document manager.
void LaunchAttachments(const RetrieveFilesInfo& info);

// Deletes the messages as the list does (asking first when the settings say so); when messages
// went that named decoded files inside the attachment folder, asks whether to delete those files
// too. Files of kept messages are left out, as the messages themselves stay.
void DeleteMessagesAndOfferFiles(ArticleList& list, const SetN& positions);

// Deletes the decoded files of the complete multipart files among the positions (leaving out the
// files of kept articles) and the notes that named them.
void DeleteAttachmentFiles(ArticleList& list, const SetN& positions);
