// An output stream that writes into a TextBuf: building it empties the text, destroying it
// ends the text with CR LF. What does not fit in the 60000 bytes is dropped, and Truncated
// tells whether anything was.
#pragma once

#include <ostream>

#include "foundation/stream_store.h"

class TextBuf;

class TextBufStreamBuf : public GenericStreamBuf {
 public:
  explicit TextBufStreamBuf(TextBuf& text);
  ~TextBufStreamBuf() override;

 protected:
  bool WriteRaw(const char* buffer, int n) override;

 private:
  friend class OTextBufStream;
  TextBuf& text;
  bool truncated = false;
};

class TextBufStreamBase {
 protected:
  explicit TextBufStreamBase(TextBuf& text) : buf(text) {}
  TextBufStreamBuf buf;
};

class OTextBufStream : private TextBufStreamBase, public std::ostream {
 public:
  explicit OTextBufStream(TextBuf& text);
  // Flushes what was written and tells whether some of it did not fit.
  bool Truncated();
};
