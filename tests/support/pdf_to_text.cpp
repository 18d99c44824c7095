/*
 * Runs pdftotext through the shell and picks its printed output apart. PdfPagesText cuts the
 * laid-out text at form feeds, while PdfWords walks the -bbox markup tag by tag and FindPdfWord
 * searches its result. A run that prints nothing leads to empty vectors, not to an error.
 */
#include "tests/support/pdf_to_text.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::string Run(const std::string& options, const std::string& path) {
  std::string text;
  const std::string command = "pdftotext " + options + " '" + path + "' - 2>/dev/null";
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}

double Attribute(const std::string& tag, const char* name) {
  const std::string key = std::string(name) + "=\"";
  const std::size_t at = tag.find(key);
  // The number starts right after the opening quote and atof stops at the closing one: xMin="72.5"
  // gives 72.5.
  return at == std::string::npos ? 0 : std::atof(tag.c_str() + at + key.size());
}

}  // namespace

std::vector<std::string> PdfPagesText(const std::string& path) {
  const std::string text = Run("-layout", path);
  std::vector<std::string> pages;
  // Each form feed ends a page, so "A\fB\f" gives A and B; text after the last one is dropped.
  for (std::size_t at = 0, feed; (feed = text.find('\f', at)) != std::string::npos; at = feed + 1)
    pages.push_back(text.substr(at, feed - at));
  return pages;
}

std::vector<PdfWord> PdfWords(const std::string& path) {
  const std::string html = Run("-bbox", path);
  std::vector<PdfWord> words;
  // The first page tag raises this to 0.
  int page = -1;
  for (std::size_t at = 0; (at = html.find('<', at)) != std::string::npos;) {
    const std::size_t end = html.find('>', at);
    if (end == std::string::npos) break;
    const std::string tag = html.substr(at, end - at);
    if (tag.rfind("<page ", 0) == 0) ++page;
    if (tag.rfind("<word ", 0) == 0) {
      const std::size_t close = html.find("</word>", end);
      words.push_back({page, html.substr(end + 1, close - end - 1), Attribute(tag, "xMin"), Attribute(tag, "yMin"),
                       Attribute(tag, "xMax"), Attribute(tag, "yMax")});
    }
    at = end;
  }
  return words;
}

PdfWord FindPdfWord(const std::vector<PdfWord>& words, const std::string& text) {
  for (const PdfWord& word : words)
    if (word.text == text) return word;
  return {};
}
