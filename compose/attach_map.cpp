/*
 * Groups articles into multipart files by giving each subject a key in which the section number is
 * replaced, so that the sections of one file meet in one entry. Scan reads the selection first,
 * and only its articles may create entries; it then walks outward through the list to fill them,
 * sums up and sorts. FillInfo reads the sorted entries, so Scan has to run before it. Once a scan
 * has read a selected article, adding_ stays false, so a map serves one selection.
 */
#include "compose/attach_map.h"

#include <algorithm>
#include <cctype>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/trimmed_string.h"
#include "platform/win/win_string.h"
#include "store/article_state.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal number whose first digit is at or after from; its digits are [begin, end).
bool NumberAt(const std::string& text, std::size_t from, std::size_t& begin, std::size_t& end, long& value) {
  begin = from;
  while (begin < text.size() && !IsDigit(text[begin])) ++begin;
  if (begin >= text.size()) return false;
  value = 0;
  // The cap keeps a long run of digits from overflowing and still lies above kMostSections, while
  // end moves past every digit.
  for (end = begin; end < text.size() && IsDigit(text[end]); ++end)
    value = std::min<long>(value * 10 + (text[end] - '0'), 1000000);
  return true;
}

}  // namespace

AttachMap::AttachMap(DocMgr& manager, const DocId& list) : ArticleListView(manager, list, true) {
  const std::string setting = GetStringParam(Setting::AttachmentSubjectPattern);
  std::size_t start = 0;
  while (start <= setting.size() && static_cast<int>(patterns_.size()) < kMostPatterns) {
    std::size_t bar = setting.find('|', start);
    if (bar == std::string::npos) bar = setting.size();
    // Empty pieces and patterns that do not compile are left out and do not count towards
    // kMostPatterns.
    if (bar > start) {
      auto pattern = std::make_unique<TRegexp>(setting.substr(start, bar - start));
      if (pattern->status() == TRegexp::OK) patterns_.push_back(std::move(pattern));
    }
    start = bar + 1;
  }
}

AttachMap::~AttachMap() = default;

// With a pattern that matches at the bracket, "Pic.gif (2/5)" gives the key "pic.gif (?/5)",
// section 2 and count 5. The count stays in the key, so postings with different counts stay apart.
// Patterns are tried in order, and a match not followed by two numbers passes to the next pattern.
void AttachMap::KeyOf(const std::string& subject, std::string& key, long& section, long& count) const {
  key = TrimmedString(subject.c_str());
  AnsiLowerBuff(key.data(), static_cast<UINT>(key.size()));
  section = count = 1;
  for (const auto& pattern : patterns_) {
    std::size_t length = 0;
    // A match at the first character does not count.
    const std::size_t at = pattern->find(key, &length, 1);
    if (at == TRegexp::NPOS) continue;
    std::size_t nBegin, nEnd, mBegin, mEnd;
    long n, m;
    if (!NumberAt(key, at, nBegin, nEnd, n) || !NumberAt(key, nEnd, mBegin, mEnd, m)) continue;
    // A count that no file can have is no section count: the subject stands for itself.
    if (m < 1 || m > kMostSections) break;
    section = n;
    count = m;
    key = key.substr(0, nBegin) + "?" + key.substr(nEnd);
    return;
  }
}

void AttachMap::AddArticle(long position, bool decodedOnly, bool excluded) {
  ++articlesRead_;
  // Only the record tells whether the article has a decoded file, not its header text.
  if (decodedOnly && !GetList()->HasDecodedFile(position)) return;
  ArticleItem item = GetList()->GetItem(position, position + 1);
  if (item.displayState == kBodyGone) return;
  std::string key;
  long n, m;
  KeyOf(item.subject, key, n, m);
  auto found = sets_.find(key);
  if (found == sets_.end()) {
    if (!adding_) return;
    found = sets_.emplace(key, AttachSet(static_cast<std::uint16_t>(m))).first;
  }
  AttachSet& set = found->second;
  // Set ahead of the section checks, so that an article numbered 0/5, which fills no slot, can
  // still exclude its file.
  if (excluded) set.excluded = true;
  // Once the selection is read, a complete file takes no more articles, so a duplicate met on the
  // walk replaces nothing in it.
  if (n <= 0 || (!adding_ && set.complete) || n > set.PartCount()) return;
  std::uint32_t& slot = set.sections[static_cast<std::size_t>(n - 1)];
  const auto at = static_cast<std::uint32_t>(position);
  // Of two articles that claim one section, the later one in the list wins.
  if (slot == AttachSet::kMissing) ++set.found;
  if (slot == AttachSet::kMissing || slot < at) slot = at;
  if (item.displayState != kBodyStored) set.needsBody = true;
  if (item.binaryFile) {
    set.decoded = true;
    set.firstDecoded = set.firstDecoded < 0 ? position : std::min(set.firstDecoded, position);
  }
  if (!set.complete && set.found == set.PartCount()) {
    set.complete = true;
    ++completeCount_;
  }
}

AttachScanResult AttachMap::Scan(const SetN& selection, bool decodedOnly, const SetN* excluded) {
  auto isExcluded = [&](long p) { return excluded && excluded->Test(static_cast<std::uint32_t>(p)); };
  SetNIter members(selection);
  long first = -1;
  for (long p = members++; p >= 0; p = members++) {
    if (first < 0) first = p;
    AddArticle(p, decodedOnly, isExcluded(p));
  }
  if (first >= 0) {
    adding_ = false;
    for (auto& [key, set] : sets_)
      if (set.excluded && !set.complete) {
        // Excluded files count as complete, so that the walk does not go on just to fill them.
        set.complete = true;
        ++completeCount_;
      }
    // Outward from the selection, until every file is complete or the list is walked.
    const long count = static_cast<long>(GetList()->GetCount());
    // From 50 the walk reads 51, 49, 52, 48 and so on. Only the upward side tests for selected
    // positions, as first is taken to be the lowest of them.
    long up = first + 1, down = first - 1;
    while (completeCount_ < static_cast<int>(sets_.size()) && (up < count || down >= 0)) {
      while (up < count && selection.Test(static_cast<std::uint32_t>(up))) ++up;
      if (up < count) {
        AddArticle(up, decodedOnly, isExcluded(up));
        ++up;
      }
      if (completeCount_ == static_cast<int>(sets_.size())) break;
      if (down >= 0) {
        AddArticle(down, decodedOnly, isExcluded(down));
        --down;
      }
    }
  }
  AttachScanResult result;
  result.sets = static_cast<int>(sets_.size());
  for (const auto& [key, set] : sets_) {
    if (set.excluded) continue;
    if (set.decoded) {
      result.decodedSections += set.PartCount();
      ++result.usableFiles;
      continue;
    }
    result.undecodedSections += set.PartCount();
    result.undecodedFound += set.found;
    if (!set.complete) continue;
    result.completeUndecodedSections += set.PartCount();
    result.needsBody = result.needsBody || set.needsBody;
    ++result.usableFiles;
  }
  SortSets();
  return result;
}

void AttachMap::SortSets() {
  sorted_.clear();
  // Pointers to the elements of an unordered_map outlast rehashing, and nothing here erases
  // entries.
  for (auto& [key, set] : sets_) sorted_.push_back(&set);
  std::sort(sorted_.begin(), sorted_.end(),
            [](const AttachSet* a, const AttachSet* b) { return a->FirstSection() < b->FirstSection(); });
}

void AttachMap::FillInfo(FillMode mode, RetrieveFilesInfo& info) const {
  info.list = GetList()->GetDocId();
  for (const AttachSet* set : sorted_) {
    if (set->excluded) continue;
    if (mode == kCompleteNotDecoded ? !set->complete || set->decoded : !set->decoded) continue;
    for (std::uint32_t section : set->sections) {
      std::uint32_t entry = section;
      // The first-part mark goes by list position, not by section number.
      if (section != AttachSet::kMissing && static_cast<long>(section) == set->firstDecoded)
        entry |= RetrieveFilesInfo::kFirstPart;
      info.entries.push_back(entry);
    }
    // The last slot is marked even when its section is missing, so that each file written has an
    // end.
    if (!set->sections.empty()) info.entries.back() |= RetrieveFilesInfo::kLastPart;
  }
}

SetN CollectAttachmentArticles(ArticleList& list, const SetN& selection, const SetN* excluded) {
  AttachMap map(*list.GetManager(), list.GetDocId());
  map.Scan(selection, true, excluded);
  RetrieveFilesInfo info;
  map.FillInfo(AttachMap::kDecoded, info);
  return info.GetArticleSet();
}
