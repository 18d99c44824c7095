// The debug log "kolvi.log" in the home directory: one process-wide file of online work, each
// line the tick count, a blank and the text, begun with "START Kolvi <version>" and ended with
// "STOP". Every line is flushed at once. Nothing reads it back.
#pragma once

bool IsDebugLogOpen();
// Writes one line when the log is open; nothing otherwise.
void WriteDebugLogLine(const char* text);
// Opens the file (appending when Debugging/AppendLog is set, else emptied) and writes the START
// line; a file that cannot be opened throws XError 4796 with its path and the file error, and
// the log stays closed. Nothing when the log is open already.
void StartDebugLog();
// Starts the log when it is closed, stops it when it is open.
void ToggleDebugLog();
// Starts the log when Debugging/FileLog is set.
void StartDebugLogAtStartup();
// Writes "STOP" and closes the log when it is open. A write that failed at any time since the
// opening is reported now, once, with XError 4795; the log is closed in any case.
void StopDebugLog();
