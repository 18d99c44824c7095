// The multipart binary files that a selection of articles belongs to. Each file travels as
// numbered sections, one article each, whose subjects carry the section number and count
// ("pic.gif (2/5)", "file [3 of 10]"). The map finds the files of the selection, collects their
// sections from the whole list, tells which are complete and writes them, in the order of their
// first sections, into the work order of the file task.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/set_n.h"
#include "online/retrieve_files_info.h"
#include "platform/framework/regexp.h"
#include "store/article_list.h"

// One candidate file.
struct AttachSet {
  static constexpr std::uint32_t kMissing = RetrieveFilesInfo::kMissingPart;

  explicit AttachSet(std::uint16_t count) : sections(count, kMissing) {}

  std::uint16_t PartCount() const { return static_cast<std::uint16_t>(sections.size()); }
  std::uint32_t FirstSection() const { return sections.empty() ? kMissing : sections.front(); }

  std::uint16_t found = 0;
  bool complete = false;
  bool needsBody = false;
  bool decoded = false;
  long firstDecoded = -1;
  bool excluded = false;
  std::vector<std::uint32_t> sections;
};

// What a scan found, summed over the files not left out.
struct AttachScanResult {
  int sets = 0;
  // Complete or already decoded.
  int usableFiles = 0;
  // Over the files not yet decoded: their sections announced and found.
  int undecodedSections = 0;
  int undecodedFound = 0;
  // Over the complete files not yet decoded.
  int completeUndecodedSections = 0;
  bool needsBody = false;
  int decodedSections = 0;
};

class AttachMap : public ArticleListView {
 public:
  enum FillMode { kCompleteNotDecoded = 0, kDecoded = 1 };
  // Files that announce more sections than this are taken as one-section files.
  static constexpr std::uint16_t kMostSections = 16383;
  static constexpr int kMostPatterns = 10;

  // The patterns come from Attachment/SubjectPattern, read once.
  AttachMap(DocMgr& manager, const DocId& list);
  ~AttachMap() override;

  // Fills the map from the selection (with decodedOnly, only articles whose file was decoded)
  // and sums it up; excluded (or null) names articles whose files are to be left out.
  AttachScanResult Scan(const SetN& selection, bool decodedOnly, const SetN* excluded);
  // Appends, in the order of their first sections, the files the mode asks for.
  void FillInfo(FillMode mode, RetrieveFilesInfo& info) const;

  // The file key of a subject and its section number and count (1 and 1 without a match).
  void KeyOf(const std::string& subject, std::string& key, long& section, long& count) const;
  // The rows read by the last scan.
  long ArticlesRead() const { return articlesRead_; }

 private:
  void AddArticle(long position, bool decodedOnly, bool excluded);
  void SortSets();

  std::vector<std::unique_ptr<TRegexp>> patterns_;
  std::unordered_map<std::string, AttachSet> sets_;
  std::vector<AttachSet*> sorted_;
  int completeCount_ = 0;
  bool adding_ = true;
  long articlesRead_ = 0;
};

// The positions of the sections of the decoded files found from the selection (leaving out the
// files of the excluded articles); empty when there are none.
SetN CollectAttachmentArticles(ArticleList& list, const SetN& selection, const SetN* excluded);
