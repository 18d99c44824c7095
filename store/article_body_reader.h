// What takes over an article's stored text from its database: the message document reads the
// message through it without knowing the data file.
#pragma once

#include <cstdint>

class IStreamFile;

class ArticleBodyReader {
 public:
  virtual ~ArticleBodyReader() = default;
  // The stream stands after the header text line and holds length bytes; no stream and length
  // 0 when no body is stored.
  virtual void ReadBody(IStreamFile* stream, std::uint32_t length) = 0;
};
