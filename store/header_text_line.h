// The header text line that starts every stored article text: subject, author, message-id and
// the compact references, TAB-separated, each cut to 1,000 characters, ended by CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

// The message-id field of a header text line (without its CR LF); empty when there is none.
std::string_view MessageIdOfLine(std::string_view line);
// The message-id of the header text line stored at a head block; empty when it cannot be read.
std::string ReadStoredMessageId(BlkFile& file, DWORD block, std::uint16_t length);
// Whether a message-id is the one stored: the stored field holds at most its first 1,000
// characters.
bool IsStoredMessageId(std::string_view messageId, std::string_view stored);
