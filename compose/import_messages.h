// Import Messages: a Unix mailbox read into folders, with progress, Cancel and a closing count.
#pragma once

#include <string>

#include "compose/mailbox_importer.h"

class TWindow;

// The whole command: the dialog, then the import with its progress and its report; the choices
// and the folder are remembered once the dialog is accepted.
void ImportMessages(TWindow* parent);

// The import itself. Errors (4772 for a file that does not open, a store error) are shown, and
// every import that read its file ends with a box of what it found and stored.
ImportCounts ImportMailboxFile(const std::string& path, const MailRouter& router, const ImportOptions& options);

// The closing box: what the file held and what became of it (no separator, the counts, Cancel).
void ReportImport(const ImportCounts& counts, const std::string& path);
