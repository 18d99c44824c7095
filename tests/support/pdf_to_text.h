// What a PDF file shows, read with poppler's pdftotext (package poppler-utils): each page's text
// laid out as on the page, and each word with its place in points from the page's top left.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> PdfPagesText(const std::string& path);

struct PdfWord {
  int page = 0;  // from 0
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
std::vector<PdfWord> PdfWords(const std::string& path);
// The first word of that text, or one with an empty text.
PdfWord FindPdfWord(const std::vector<PdfWord>& words, const std::string& text);
