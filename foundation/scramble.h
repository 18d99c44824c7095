// Reversible byte scrambling of remembered passwords, stored in the INI file as hexadecimal
// text. This is obfuscation against a casual glance at the file, not protection: anyone who
// has the program can undo it. The file's permissions are what keep the value private.
#pragma once

#include <cstddef>
#include <string>

void ScrambleSwapPairs(unsigned char* buffer, std::size_t n);
void ScrambleChainXor(unsigned char* buffer, std::size_t n);
void ScrambleAddTable(unsigned char* buffer, std::size_t n);
void ScrambleValue(unsigned char* buffer, std::size_t n);

void UnscrambleSubTable(unsigned char* buffer, std::size_t n);
void UnscrambleChainXor(unsigned char* buffer, std::size_t n);
void UnscrambleSwapPairs(unsigned char* buffer, std::size_t n);
void UnscrambleValue(unsigned char* buffer, std::size_t n);

// Two upper-case hexadecimal digits per scrambled byte.
std::string ScrambleToHex(const std::string& plain);

// The plain text up to its first zero byte. A stored value holding a pair that is not two
// hexadecimal digits is damaged and gives an empty text, so the user is simply asked again.
std::string UnscrambleFromHex(const std::string& stored);
