// Copying and formatting into a caller's fixed buffer, never past its size.
#pragma once

#include <cstdarg>
#include <cstddef>

// At most size - 1 characters and always a terminator; nothing when size is 0.
char* CopyStringBounded(char* buffer, const char* text, std::size_t size);

// printf into the buffer: at most size - 1 characters and a terminator (a longer result is
// cut). Answers the number of characters written.
int FormatToBuffer(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int FormatToBufferV(char* buffer, std::size_t size, const char* format, std::va_list args);
