// The purge and compaction choices of [Purging] that the application asks about at exit and
// after new headers.
#pragma once

// IDYES, IDNO or IDCANCEL: whether to purge and compact on exit, asking when the settings want
// a confirmation; the flags say which of the two the settings turn on.
int AskPurgeOnExit(bool& purge, bool& compact);
bool IsPurgeOnNewHeaders();
