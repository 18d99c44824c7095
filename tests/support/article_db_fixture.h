// Article databases built by hand, byte by byte as their files lie on disk, for tests of the
// code that reads and writes them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "store/article_rec.h"

// Stores the bytes as a new record of the block file at the path; returns its head block.
std::uint32_t StoreBlockRecord(const std::string& datPath, const std::string& bytes);
// The header record followed by the article records.
std::string IndexBytes(const ArticleFileHeader& header, const std::vector<ArticleRec>& records);
// A position set in its stream form: the u16 length of its words up to the last non-zero one,
// then the words little-endian.
std::string SetBytes(std::initializer_list<std::uint32_t> members);
// A record of layout version 2 whose stored text starts with the header text line.
ArticleRec StoredArticle(const std::string& datPath, const std::string& headerLine,
                         const std::string& message = std::string());
