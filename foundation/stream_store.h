// Library streams over one block-file record. The caller owns the reader or writer, builds
// the stream on it, and after flushing the output stream closes the writer. Write failures
// of an OStreamStore are thrown (XError), not hidden in the stream state.
#pragma once

#include <istream>
#include <ostream>
#include <streambuf>
#include <vector>

#include "foundation/stream_file.h"

class GenericStreamBuf : public std::streambuf {
 public:
  enum Mode { kRead = 1, kWrite = 2 };
  explicit GenericStreamBuf(Mode mode) : mode(mode) {}

 protected:
  std::streambuf* setbuf(char* buffer, std::streamsize size) override;
  int_type underflow() override;
  int_type overflow(int_type c) override;
  int sync() override;

  virtual int ReadRaw(char* buffer, int n);
  virtual bool WriteRaw(const char* buffer, int n);

 private:
  bool EnsureBuffer();

  Mode mode;
  char reserve = 0;
  char* base = nullptr;
  std::streamsize size = 0;
  std::vector<char> owned;
};

class IStreamFileBuf : public GenericStreamBuf {
 public:
  explicit IStreamFileBuf(IStreamFile& reader) : GenericStreamBuf(kRead), reader(reader) {}

 protected:
  pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override;
  int ReadRaw(char* buffer, int n) override;

 private:
  IStreamFile& reader;
};

class OStreamFileBuf : public GenericStreamBuf {
 public:
  explicit OStreamFileBuf(OStreamFile& writer) : GenericStreamBuf(kWrite), writer(writer) {}

 protected:
  bool WriteRaw(const char* buffer, int n) override;

 private:
  OStreamFile& writer;
};

class IStreamStoreBase {
 protected:
  explicit IStreamStoreBase(IStreamFile& reader) : buf(reader) {}
  IStreamFileBuf buf;
};

class IStreamStore : private IStreamStoreBase, public std::istream {
 public:
  explicit IStreamStore(IStreamFile& reader);
};

class OStreamStore : private OStreamFileBuf, public std::ostream {
 public:
  explicit OStreamStore(OStreamFile& writer);
};
