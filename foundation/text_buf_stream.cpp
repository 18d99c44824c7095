/*
 * Passes stream output on to a TextBuf and notes when a write exceeds its room.
 */
#include "foundation/text_buf_stream.h"

#include "foundation/text_buf.h"

TextBufStreamBuf::TextBufStreamBuf(TextBuf& text) : GenericStreamBuf(kWrite), text(text) { text.Clear(); }

TextBufStreamBuf::~TextBufStreamBuf() {
  // Buffered output must reach the text first, or it would follow the closing line end.
  sync();
  text.EndWithNewLine();
}

bool TextBufStreamBuf::WriteRaw(const char* buffer, int n) {
  if (static_cast<unsigned>(n) > text.GetRoom()) truncated = true;
  text.Append(buffer, static_cast<unsigned>(n));
  return true;
}

OTextBufStream::OTextBufStream(TextBuf& text) : TextBufStreamBase(text), std::ostream(&buf) {}

bool OTextBufStream::Truncated() {
  flush();
  return buf.truncated;
}
