// The header text line that starts every stored article text: subject, author, message-id and
// the compact references, TAB-separated, each cut to 1,000 characters, ended by CR LF.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/blk_file.h"

// Room for the longest line and its terminator.
constexpr std::size_t kHeaderTextLineSize = 4100;

// Subjects and message-ids are hashed without their trailing blanks and tabs.
void CutTrailingBlanks(char* text);
// Formats the line into a buffer of kHeaderTextLineSize bytes; answers its length.
std::uint16_t FormatHeaderTextLine(char* buffer, const char* subject, const char* author, const char* messageId,
                                   const char* references);
// Writes the bytes as a new record of the data file; answers its head block.
DWORD WriteHeaderTextRecord(BlkFile& file, const char* text, std::uint16_t length);
