// Import Messages: a Unix mailbox read into folders, with progress, Cancel and a closing count.
#pragma once

#include <string>

#include "compose/mailbox_importer.h"

// The import itself. Errors (4772 for a file that does not open, a store error) are shown, and
// every import that read its file ends with a box of what it found and stored.
ImportCounts ImportMailboxFile(const std::string& path, const MailRouter& router, const ImportOptions& options);
