/*
 * Adapts record readers and writers to the standard streams. GenericStreamBuf serves one direction
 * through a single buffer, set up on first use: underflow fills it through ReadRaw, overflow and
 * sync empty it through WriteRaw. The two derived buffers pass these calls to an IStreamFile or
 * OStreamFile, and the store classes join such a buffer to a library stream.
 */
#include "foundation/stream_store.h"

namespace {
constexpr std::streamsize kDefaultBufferSize = 512;
}

std::streambuf* GenericStreamBuf::setbuf(char* buffer, std::streamsize n) {
  // A buffer in use is not exchanged, so this works only before the first transfer. A null buffer
  // or a size of 1 or less selects the one-byte reserve, so that bytes pass singly.
  if (base) return nullptr;
  if (buffer && n > 1) {
    base = buffer;
    size = n;
  } else {
    base = &reserve;
    size = 1;
  }
  setg(base, base, base);
  setp(nullptr, nullptr);
  return this;
}

bool GenericStreamBuf::EnsureBuffer() {
  if (base) return true;
  owned.resize(kDefaultBufferSize);
  base = owned.data();
  size = kDefaultBufferSize;
  return true;
}

GenericStreamBuf::int_type GenericStreamBuf::underflow() {
  if (mode != kRead) return traits_type::eof();
  if (gptr() && gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (!EnsureBuffer()) return traits_type::eof();
  if (pptr() && pptr() > pbase() && sync() != 0) return traits_type::eof();
  int got = ReadRaw(base, static_cast<int>(size));
  if (got <= 0) {
    setg(base, base, base);
    return traits_type::eof();
  }
  setg(base, base, base + got);
  return traits_type::to_int_type(*gptr());
}

GenericStreamBuf::int_type GenericStreamBuf::overflow(int_type c) {
  if (mode != kWrite || !EnsureBuffer()) return traits_type::eof();
  if (gptr() && gptr() < egptr()) return traits_type::eof();
  // One byte of the buffer stays free so that the character c always joins the pending bytes.
  char* pending = pbase() ? pbase() : base;
  char* end = pptr() ? pptr() : base;
  if (!traits_type::eq_int_type(c, traits_type::eof())) *end++ = traits_type::to_char_type(c);
  if (end > pending && !WriteRaw(pending, static_cast<int>(end - pending))) {
    setp(nullptr, nullptr);
    return traits_type::eof();
  }
  // With 512 bytes the put area holds 511, and the next character arrives here as c and takes the
  // last place; with the one-byte reserve the put area is empty and each character comes here.
  setp(base, base + size - 1);
  return traits_type::eq_int_type(c, traits_type::eof()) ? traits_type::not_eof(c) : c;
}

int GenericStreamBuf::sync() {
  if (gptr() && gptr() < egptr()) return -1;
  if (pptr() && pptr() > pbase())
    return traits_type::eq_int_type(overflow(traits_type::eof()), traits_type::eof()) ? -1 : 0;
  return 0;
}

int GenericStreamBuf::ReadRaw(char*, int) { return 0; }
bool GenericStreamBuf::WriteRaw(const char*, int) { return false; }

// Supports just two moves, asking for the position and going back to the start. The reader is
// ahead by what is still buffered: at 512 with 500 unread, the position is 12.
std::streambuf::pos_type IStreamFileBuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                 std::ios_base::openmode which) {
  if (offset != 0 || !(which & std::ios_base::in)) return pos_type(off_type(-1));
  if (direction == std::ios_base::cur) {
    off_type unread = gptr() ? egptr() - gptr() : 0;
    return pos_type(static_cast<off_type>(reader.GetPosition()) - unread);
  }
  if (direction == std::ios_base::beg) {
    reader.Rewind();
    if (eback()) setg(eback(), eback(), eback());
    return pos_type(0);
  }
  return pos_type(off_type(-1));
}

std::streambuf::pos_type IStreamFileBuf::seekpos(pos_type position, std::ios_base::openmode which) {
  return seekoff(off_type(position), std::ios_base::beg, which);
}

int IStreamFileBuf::ReadRaw(char* buffer, int n) { return static_cast<int>(reader.Read(buffer, static_cast<unsigned>(n))); }

bool OStreamFileBuf::WriteRaw(const char* buffer, int n) {
  writer.Write(buffer, static_cast<unsigned>(n));
  return true;
}

// IStreamStoreBase stands before std::istream among the bases, so buf is built before the stream
// gets its address.
IStreamStore::IStreamStore(IStreamFile& reader) : IStreamStoreBase(reader), std::istream(&buf) {}

OStreamStore::OStreamStore(OStreamFile& writer) : OStreamFileBuf(writer), std::ostream(this) {
  // A block write that fails throws its XError through the stream instead of setting badbit.
  exceptions(std::ios_base::badbit);
}
