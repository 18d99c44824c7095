// The new-header buffer of one group's retrieval: it takes the reply lines of "XOVER", or of the
// six "XHDR" passes, turns each header into an article record whose header text line is already
// in the group's data file, and leaves out the headers the database holds already. The merge
// then takes its records into the database.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/blk_file.h"

class NewArticlesBufX;

// The reply a line belongs to, in the order a retrieval sends the commands.
enum HeaderPass : int {
  kPassXover = 0,
  kPassSubject = 1,
  kPassFrom = 2,
  kPassLines = 3,
  kPassDate = 4,
  kPassMessageId = 5,
  kPassReferences = 6,
  kPassServerNumbers = 7,  // the numbers the server still has, over the stored articles' range
};

class NewArticlesBuf {
 public:
  // capacity: headers to retrieve; arraySize: places for the stored and the new records.
  NewArticlesBuf(std::uint32_t serverFirst, std::uint32_t start, std::uint32_t capacity, std::uint32_t arraySize,
                 BlkFile& dataFile, bool checkKnownRange);
  ~NewArticlesBuf();
  NewArticlesBuf(const NewArticlesBuf&) = delete;
  NewArticlesBuf& operator=(const NewArticlesBuf&) = delete;

  // Whole reply lines; each may be changed in place.
  void AddXoverLine(char* line);
  // For a large retrieval: from now on the XOVER lines of AddReplyPiece are read on a second
  // thread while the next arrive, and taken in (in their order) as they are read; the next
  // RewindCursor or the merge takes in the rest.
  void ParseXoverOnThread();
  // Before every XHDR pass.
  void RewindCursor();
  void AddSubjectLine(char* line);
  void AddFromLine(char* line);
  void AddLinesLine(char* line);
  void AddDateLine(char* line);
  void AddMessageIdLine(char* line);
  void AddReferencesLine(char* line);
  void AddServerArticleNumber(const char* line);
  // After the number list's end line: only a list that came whole tells which stored articles
  // the server no longer has.
  void EndServerNumbers();

  // A reply line as the task stream hands it: pieces of an over-long line (complete false) are
  // joined to the line they belong to, which then goes to the pass's adder whole; NUL bytes in
  // it become blanks. A line too long for any server to mean it is dropped whole: the answer is
  // then false (the caller logs it), otherwise true.
  bool AddReplyPiece(int pass, std::string_view piece, bool complete);

  // The lowest and highest number of the stored articles, so that the number list asks only
  // about them; none (lowest above highest) unless set.
  void SetStoredRange(std::uint32_t lowest, std::uint32_t highest);
  std::uint32_t GetStoredLowest() const { return storedLowest; }
  std::uint32_t GetStoredHighest() const { return storedHighest; }

  // Older headers left on the server for want of room in the database.
  void AddOlderLeft(std::uint32_t n) { olderLeft += n; }
  std::uint32_t GetOlderLeft() const { return olderLeft; }

  std::uint32_t GetServerFirst() const { return serverFirst; }
  std::uint32_t GetStart() const { return start; }
  bool GetCheckKnownRange() const { return checkKnownRange; }
  NewArticlesBufX& X() { return *buffer; }
  const NewArticlesBufX& X() const { return *buffer; }

 private:
  std::uint32_t serverFirst;
  std::uint32_t start;
  std::uint32_t storedLowest = 1;
  std::uint32_t storedHighest = 0;
  std::uint32_t olderLeft = 0;
  std::unique_ptr<NewArticlesBufX> buffer;
  bool checkKnownRange;
};
