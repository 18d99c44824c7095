// Reads back what a PDF file written by the printer holds: its pages in order and the text of
// each, decoded through the fonts' ToUnicode maps. Enough for the files Qt writes, not a
// general PDF reader.
#pragma once

#include <map>
#include <string>
#include <vector>

class PdfText {
 public:
  explicit PdfText(const std::string& path);
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // The text the page shows, in the order it was drawn.
  std::string PageText(int index) const;

 private:
  struct Object {
    std::string dict;
    std::string stream;  // inflated
  };
  const Object* Find(int number) const;
  const Object* Ref(const std::string& dict, const std::string& key) const;
  std::map<int, Object> objects_;
  std::vector<int> pages_;
  std::string error_;
};
