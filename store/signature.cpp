/*
 * Holds two texts side by side, the signature's own and one cached from a body file, and lets
 * fileName decide which is current. GetText fills the cache on first use, GetFileText refills it
 * from another file, and SetText replaces the current text in memory without writing to disk.
 */
#include "store/signature.h"

#include <sys/stat.h>

#include <fstream>

#include "foundation/filename.h"

namespace {
constexpr std::size_t kBodyFileLimit = 3999;
constexpr char kCtrlZ = 26;
}  // namespace

bool ReadSignatureFile(const std::string& fileName, std::string& text) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file) return false;
  text.assign(kBodyFileLimit, '\0');
  file.read(text.data(), static_cast<std::streamsize>(kBodyFileLimit));
  // gcount is the number of bytes really read, so a 100-byte file gives 100 characters and no NUL
  // padding.
  text.resize(static_cast<std::size_t>(file.gcount()));
  std::string::size_type end = text.find(kCtrlZ);
  if (end != std::string::npos) text.resize(end);
  return true;
}

int SignatureFileState(const std::string& fileName) {
  if (Filename(fileName.c_str()).PathKind() != 1) return Signature::kMissingFile;
  struct stat status;
  if (::stat(fileName.c_str(), &status) != 0) return Signature::kMissingFile;
  // Read-only as the file's own permissions say, whoever the user is.
  return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) ? Signature::kWritableFile : Signature::kReadOnlyFile;
}

Signature::Signature(const std::string& name, const std::string& text, const std::string& fileName)
    : name(name), text(text), fileName(fileName) {}

std::string Signature::GetText(int& state) {
  if (fileName.empty()) {
    state = kNoFile;
    return text;
  }
  state = SignatureFileState(fileName);
  // A failed read leaves loaded false, so the next call tries the file again.
  if (!loaded) loaded = ReadSignatureFile(fileName, fileText);
  return loaded ? fileText : std::string();
}

std::string Signature::GetFileText(const std::string& otherFileName, int& state) {
  state = SignatureFileState(otherFileName);
  loaded = ReadSignatureFile(otherFileName, fileText);
  if (!loaded) fileText.clear();
  return fileText;
}

bool Signature::SetText(const std::string& newText, const std::string& newFileName) {
  if (!newFileName.empty()) {
    // Tested before any member changes, so a refused name leaves the signature as it was.
    if (Filename(newFileName.c_str()).PathKind() != 1) return false;
    fileText = newText;
    loaded = true;
  } else {
    text = newText;
  }
  fileName = newFileName;
  return true;
}

Signature Signature::Renamed(const std::string& newName) const {
  Signature renamed(*this);
  renamed.name = newName;
  return renamed;
}
