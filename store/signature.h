// One named signature: its text lives in "SIG.DAT", or in a body file that it names (which the
// program reads and rewrites but never creates).
#pragma once

#include <string>

class Signature {
 public:
  // Text states.
  static constexpr int kWritableFile = 0;
  static constexpr int kReadOnlyFile = 1;
  static constexpr int kNoFile = 2;  // the text is kept in "SIG.DAT"
  static constexpr int kMissingFile = 3;

  Signature(const std::string& name, const std::string& text, const std::string& fileName);

  const std::string& GetName() const { return name; }
  const std::string& GetFileName() const { return fileName; }
  // The text and its state; a body file is read on first use, and gives no text when it cannot
  // be read.
  std::string GetText(int& state);
  // The same for another body file, whose text becomes this signature's file text.
  std::string GetFileText(const std::string& otherFileName, int& state);
  // With a file name, fails unless it names an existing regular file; the text then becomes
  // the file's pending text. Without one, the text is kept in "SIG.DAT".
  bool SetText(const std::string& newText, const std::string& newFileName);

  // A copy under another name, with everything else the same.
  Signature Renamed(const std::string& newName) const;

  // What "SIG.DAT" keeps of the signature.
  const std::string& GetStoredText() const { return text; }
  // The body file's text when it was read or set, for saving.
  bool IsFileTextLoaded() const { return loaded; }
  const std::string& GetLoadedFileText() const { return fileText; }

 private:
  std::string name;
  std::string text;
  std::string fileName;
  bool loaded = false;
  std::string fileText;
};

// Reads a body file: its first 3999 bytes, cut at a Ctrl-Z. False when it cannot be opened.
bool ReadSignatureFile(const std::string& fileName, std::string& text);
// The state of a body file: writable, read-only or missing (Signature's text states).
int SignatureFileState(const std::string& fileName);
