#include "store/article_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <sstream>
#include <vector>

#include "foundation/damaged_file.h"
#include "foundation/filename.h"
#include "foundation/ini_paths.h"
#include "foundation/resource_string.h"
#include "foundation/stream_file.h"
#include "foundation/stream_store.h"
#include "store/article_state.h"
#include "store/header_text_line.h"

namespace {

constexpr unsigned kUnreadableHeaderText = 4553;

std::string ArticlePath(std::uint32_t id, const char* extension) {
  return HomePath(FormatArticleFileName(id, extension).c_str());
}

// Only a regular file of that name is ours to delete.
void RemoveFile(const std::string& path) {
  if (Filename(path.c_str()).PathKind() == 1) std::remove(path.c_str());
}

}  // namespace

int ArticleIndexFile::Compare(const ArticleRec& record, const LONG& number) const {
  const LONG own = static_cast<LONG>(record.Number);
  return own < number ? -1 : own > number ? 1 : 0;
}

std::string FormatArticleFileName(std::uint32_t id, const char* extension) {
  char name[32];
  std::snprintf(name, sizeof name, "%08lX.%s", static_cast<unsigned long>(id), extension);
  return name;
}

std::string GetArticleIdxName(std::uint32_t id) { return ArticlePath(id, "IDX"); }

std::string GetArticleDatName(std::uint32_t id) { return ArticlePath(id, "DAT"); }

std::uint32_t ReadArticleCount(std::uint32_t id) {
  std::ifstream file(GetArticleIdxName(id), std::ios::binary);
  std::uint8_t bytes[ArticleRec::kRecordSize];
  if (!file.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return 0;
  ArticleFileHeader header;
  header.Load(bytes);
  // A count beyond the records the file can hold is damage, not articles.
  file.seekg(0, std::ios::end);
  const std::uint64_t records = static_cast<std::uint64_t>(file.tellg()) / ArticleRec::kRecordSize;
  const std::uint64_t count = std::min<std::uint64_t>(header.RecordCount, records);
  return count > 1 ? static_cast<std::uint32_t>(count - 1) : 0;
}

PtrA<char> AllocText(std::size_t bytes) {
  char* block = static_cast<char*>(std::malloc(bytes));
  if (!block) throw std::bad_alloc();
  return PtrA<char>(block);
}

bool ArticleFileExists(std::uint32_t id) {
  return Filename(GetArticleIdxName(id).c_str()).PathKind() != 0;
}

std::uint32_t FirstUnusedDatabaseId(std::uint32_t id) {
  const auto used = [](std::uint32_t n) {
    for (const char* extension : {"IDX", "DAT", "TID", "TDA"})
      if (Filename(ArticlePath(n, extension).c_str()).PathKind() != 0) return true;
    return false;
  };
  while (used(id)) ++id;
  return id;
}

ArticleFile::ArticleFile(ArticleFileOwner& owner, SetN& waiting, std::uint32_t id)
    : owner(owner), waiting(waiting), id(id) {
  headerText[0] = 0;
  if (Filename(GetIdxName().c_str()).PathKind() == 1) {
    OpenFiles();
    keepFiles = !index->IsOpen();
  }
  ArticleRec first;
  if (!index || index->GetCount() == 0 || !index->Read(0, first)) {
    header = ArticleFileHeader();
    props.AssignDefaults();
    return;
  }
  header = ArticleFileHeader::FromRecord(first);
  if (!HeaderLooksWhole()) {
    // Read as it stands it would give rows of garbage, and the next write would go over it.
    CloseFiles();
    SetAsideDamagedFile(GetIdxName());
    MoveAsideWithDamagedFile(GetDatName());
    header = ArticleFileHeader();
    props.AssignDefaults();
    return;
  }
  const std::uint32_t whole = static_cast<std::uint32_t>(index->GetCount());
  const std::uint32_t used = std::max<std::uint32_t>(1, std::min(header.RecordCount, whole));
  headerStale = used != header.RecordCount;
  header.RecordCount = used;
  if (header.IsCurrentLayout())
    ReadStateBlock();
  else
    ConvertOlderLayout();
}

bool ArticleFile::HeaderLooksWhole() const {
  // No database holds anywhere near this many records.
  constexpr std::uint32_t kMostRecords = 0x00FFFFFF;
  if (header.IsCurrentLayout()) return header.Reserved0 == 0 && header.RecordCount <= kMostRecords;
  // The older layout kept nothing after its records.
  return index->GetFileLength() % ArticleRec::kRecordSize == 0;
}

ArticleFile::~ArticleFile() {
  bool indexNeeded = true;
  bool dataNeeded = true;
  try {
    CheckFlush(indexNeeded, dataNeeded);
    FlushData();
  } catch (...) {
    // A destructor cannot report the write error; the files stay as they are, so nothing that
    // is still on disk is deleted.
    indexNeeded = dataNeeded = true;
  }
  CloseFiles();
  if (keepFiles) return;
  if (!indexNeeded) RemoveFile(GetIdxName());
  if (!dataNeeded) RemoveFile(GetDatName());
}

std::string ArticleFile::GetIdxName() const { return ArticlePath(id, "IDX"); }
std::string ArticleFile::GetDatName() const { return ArticlePath(id, "DAT"); }
std::string ArticleFile::GetTidName() const { return ArticlePath(id, "TID"); }
std::string ArticleFile::GetTdaName() const { return ArticlePath(id, "TDA"); }

void ArticleFile::OpenFiles() {
  if (index) return;
  RecoverArticleFiles(id);
  index = std::make_unique<ArticleIndexFile>(GetIdxName());
  data = std::make_unique<BlkFile>(GetDatName());
}

void ArticleFile::CloseFiles() {
  index.reset();
  data.reset();
}

void ArticleFile::ClearSets() {
  unread.Clear();
  markedBodies.Clear();
  markedFiles.Clear();
  threads.Clear();
  kept.Clear();
}

void ArticleFile::ReadStateBlock() {
  const std::uint32_t n = GetCount();
  std::string bytes(index->SeekTrailer(static_cast<LONG>(header.RecordCount)), '\0');
  bytes.resize(index->ReadBytes(bytes.data(), static_cast<unsigned>(bytes.size())));
  if (bytes.empty()) {
    props.AssignDefaults();
    UpdateUnreadCount();
    return;
  }
  std::istringstream in(bytes);
  std::uint32_t taken = props.Read(in, false);
  CountedSet discarded;
  const std::function<std::uint32_t()> readers[] = {
      [&] { return unread.Read(in, n); },    [&] { return markedBodies.Read(in, n); },
      [&] { return threads.Read(in, n); },   [&] { return kept.Read(in, n); },
      [&] { return discarded.Read(in, n); }, [&] { return markedFiles.Read(in, n); },
  };
  std::uint32_t whole = in.fail() ? 0 : taken;  // what was read before the stream ran dry
  std::size_t piecesRead = 0;
  for (const auto& read : readers) {
    if (taken >= bytes.size()) break;
    taken += read();
    if (in.fail()) break;
    whole = taken;
    ++piecesRead;
  }
  // A state that ends in the stale tail of a longer one (left by a crash of a version that
  // wrote it in place) keeps the pieces it holds whole; the rest start empty.
  if (whole == 0) {
    props.AssignDefaults();
    ClearSets();
  } else if (taken != bytes.size() || in.fail()) {
    const std::function<void()> clear[] = {[&] { unread.Clear(); }, [&] { markedBodies.Clear(); },
                                           [&] { threads.Clear(); }, [&] { kept.Clear(); },
                                           [] {},                    [&] { markedFiles.Clear(); }};
    for (std::size_t k = piecesRead; k < std::size(clear); ++k) clear[k]();
  }
  UpdateUnreadCount();
}

void ArticleFile::ConvertOlderLayout() {
  const std::uint32_t n = GetCount();
  owner.StoreHighestArticle(header.OldHighest);
  header.OldHighest = ArticleFileHeader::kCurrentLayout;
  if (const std::uint32_t block = header.OldPropsBlock()) {
    IStreamFile reader(*data, block);
    IStreamStore in(reader);
    props.Read(in, false);
    if (in.fail()) props.AssignDefaults();  // the record is gone or cut short
    DeleteRecord(*data, block);
    header.ClearOldPropsBlock();
    dirty = true;
  } else {
    props.AssignDefaults();
  }
  if (const std::uint32_t block = header.OldSetsBlock) {
    IStreamFile reader(*data, block);
    IStreamStore in(reader);
    CountedSet discarded;
    unread.Read(in, n);
    markedBodies.Read(in, n);
    threads.Read(in, n);
    kept.Read(in, n);
    discarded.Read(in, n);
    if (in.fail()) ClearSets();
    DeleteRecord(*data, block);
    UpdateUnreadCount();
    header.OldSetsBlock = 0;
    dirty = true;
  }
  FlushRecordFile(*data);
  header.RecordCount = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(index->GetCount()));
  headerStale = false;
  index->Write(0, header.ToRecord());
}

bool ArticleFile::ReadRecord(long position, ArticleRec& record) {
  if (position < 0 || static_cast<std::uint32_t>(position) >= GetCount() || !index) return false;
  return index->Read(static_cast<LONG>(position + 1), record);
}

std::uint32_t ArticleFile::GetHeaderBlock(long position) {
  ArticleRec record;
  return ReadRecord(position, record) ? record.TextBlock : 0;
}

char* ArticleFile::ReadHeaderText(const ArticleRec& record, char* buffer) {
  unsigned got = 0;
  if (data) {
    IStreamFile reader(*data, record.TextBlock);
    got = reader.Read(buffer, std::min<unsigned>(record.TextLength, kHeaderTextSize));
  }
  if (got > 2) {
    buffer[got - 2] = 0;
  } else {
    const std::string text = ResourceString(kUnreadableHeaderText);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
  }
  return buffer;
}

void ArticleFile::ReadHeaderTexts(const BigArray<ArticleRec>& records, std::uint32_t count,
                                  const std::function<void(std::uint32_t place, const char* line)>& take) {
  std::vector<std::uint32_t> places;
  places.reserve(count);
  for (std::uint32_t place = 1; place < count; ++place) places.push_back(place);
  VisitByHeadBlock(records, places, [&](std::uint32_t place) { take(place, ReadHeaderText(records[place], headerText)); });
}

namespace {
// A run of blocks no further than a gap apart and within kRunBlocks of its first is read in one
// call. Among head blocks a gap wider than kHeadGap (stored bodies) is not worth reading across;
// the texts stored with bodies lie between bodies anyway, so among them any gap within a run is.
constexpr DWORD kRunBlocks = 64;
constexpr DWORD kHeadGap = 8;

// Visits items 0 .. count - 1, which lie in the order of their first blocks, each run read
// ahead together up to the end of its last item.
void VisitInRuns(BlkFile* data, DWORD gap, std::size_t count, const std::function<DWORD(std::size_t)>& firstBlock,
                 const std::function<DWORD(std::size_t)>& blockCount, const std::function<void(std::size_t)>& visit) {
  for (std::size_t i = 0; i < count;) {
    std::size_t last = i;
    const DWORD first = firstBlock(i);
    while (last + 1 < count) {
      const DWORD next = firstBlock(last + 1);
      if (next - first >= kRunBlocks || next - firstBlock(last) > gap) break;
      ++last;
    }
    const DWORD span = firstBlock(last) + blockCount(last) - first;
    if (data && span > 1) data->ReadAhead(first, span);
    for (; i <= last; ++i) visit(i);
  }
}
}  // namespace

void ArticleFile::VisitByHeadBlock(const BigArray<ArticleRec>& records, std::vector<std::uint32_t>& places,
                                   const std::function<void(std::uint32_t place)>& visit) {
  std::stable_sort(places.begin(), places.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return records[a].TextBlock < records[b].TextBlock; });
  struct ReadAheadEnd {
    BlkFile* file;
    ~ReadAheadEnd() {
      if (file) file->EndReadAhead();
    }
  } end{data.get()};
  // A record whose body came has that body stored with its header text, written after the head
  // blocks of the others and so far from them. Such records are visited after the others, in
  // the order of their data blocks, each with its head block kept from the first pass; past
  // kMostLater of them the rest are visited at once, so that memory stays bounded.
  constexpr std::size_t kMostLater = 8192;
  struct Later {
    DWORD dataBlock;
    std::uint32_t place;
    std::size_t head;  // which of heads
  };
  std::vector<Later> later;
  const auto withBody = static_cast<std::size_t>(std::count_if(
      places.begin(), places.end(), [&](std::uint32_t place) { return GetBodyState(records[place]) == kBodyStored; }));
  const std::size_t most = data ? std::min(withBody, kMostLater) : 0;
  const std::unique_ptr<BYTE[]> heads(most ? new BYTE[most * BlkFile::kBlockSize] : nullptr);
  auto headOf = [&](std::size_t k) { return &heads[k * BlkFile::kBlockSize]; };
  VisitInRuns(
      data.get(), kHeadGap, places.size(), [&](std::size_t i) { return records[places[i]].TextBlock; },
      [](std::size_t) { return DWORD{1}; },
      [&](std::size_t i) {
        const ArticleRec& record = records[places[i]];
        if (later.size() < most && GetBodyState(record) == kBodyStored) {
          BYTE* head = headOf(later.size());
          if (data->ReadBlock(record.TextBlock, head) && StreamFile::StoredLength(head) > StreamFile::kInlineBytes) {
            later.push_back({StreamFile::FirstDataBlock(head), places[i], later.size()});
            return;
          }
        }
        visit(places[i]);
      });
  std::stable_sort(later.begin(), later.end(), [](const Later& a, const Later& b) { return a.dataBlock < b.dataBlock; });
  VisitInRuns(
      data.get(), kRunBlocks, later.size(), [&](std::size_t i) { return later[i].dataBlock; },
      [&](std::size_t i) {
        const DWORD bytes = std::min<DWORD>(records[later[i].place].TextLength, kHeaderTextSize);
        return (bytes + BlkFile::kBlockSize - 1) / BlkFile::kBlockSize;
      },
      [&](std::size_t i) {
        data->HoldBlock(records[later[i].place].TextBlock, headOf(later[i].head));
        visit(later[i].place);
      });
}

PtrA<char> ArticleFile::GetHeaderText(const ArticleRec& record) {
  constexpr std::size_t kMinimumRoom = 100;
  const std::size_t room =
      std::max(std::min<std::size_t>(record.TextLength, kHeaderTextSize), kMinimumRoom);
  PtrA<char> text = AllocText(room);
  ReadHeaderText(record, text);
  return text;
}

char* ArticleFile::ReadHeaderTextToBuffer(const ArticleRec& record) {
  return ReadHeaderText(record, headerText);
}

std::string ArticleFile::GetMessageId(long position) {
  ArticleRec record;
  return ReadRecord(position, record) ? GetMessageId(record) : std::string();
}

std::string ArticleFile::GetMessageId(const ArticleRec& record) {
  return std::string(MessageIdOfLine(ReadHeaderTextToBuffer(record)));
}

std::uint32_t ArticleFile::GetNumberAndLines(long position, std::uint16_t& lines) {
  ArticleRec record;
  if (!ReadRecord(position, record)) {
    lines = 0;
    return 0;
  }
  lines = record.Lines;
  return record.Number;
}

std::vector<ArticleFile::NumberAndLines> ArticleFile::GetNumbersAndLines(const std::vector<long>& positions) {
  std::vector<NumberAndLines> found(positions.size(), NumberAndLines{0, 0});
  std::vector<ArticleRec> records;
  for (std::size_t i = 0; i < positions.size();) {
    std::size_t end = i + 1;
    while (end < positions.size() && positions[end] == positions[end - 1] + 1) ++end;
    const long first = positions[i];
    const long last = positions[end - 1];
    if (index && first >= 0 && static_cast<std::uint32_t>(last) < GetCount()) {
      records.resize(end - i);
      if (index->ReadN(static_cast<LONG>(first + 1), records.data(), static_cast<LONG>(end - i)))
        for (std::size_t k = i; k < end; ++k) found[k] = NumberAndLines{records[k - i].Number, records[k - i].Lines};
    } else {
      for (std::size_t k = i; k < end; ++k) found[k].number = GetNumberAndLines(positions[k], found[k].lines);
    }
    i = end;
  }
  return found;
}

void ArticleFile::Flush() {
  bool indexNeeded, dataNeeded;
  CheckFlush(indexNeeded, dataNeeded);
}

void ArticleFile::CheckFlush(bool& indexNeeded, bool& dataNeeded) {
  dataNeeded = GetCount() > 0;
  indexNeeded = dataNeeded || props.HasOverrides();
  if (!indexNeeded || !dirty) return;
  OpenFiles();
  ChangeIndexTogether(true, [&] { SaveState(*index); });
  dirty = false;
}

void ArticleFile::ChangeIndexTogether(bool durable, const std::function<void()>& writes) {
  // A crash inside the state's rewrite would otherwise leave a new beginning on an old tail,
  // which reads as no state at all.
  index->BeginChanges();
  try {
    writes();
    index->CommitChanges(durable);
  } catch (...) {
    index->DropChanges();
    throw;
  }
}

void ArticleFile::SaveState(FileArray<ArticleRec>& target) {
  std::ostringstream out;
  props.Write(out);
  if (header.RecordCount > 1) {
    unread.Write(out);
    markedBodies.Write(out);
    threads.Write(out);
    kept.Write(out);
    CountedSet().Write(out);
    markedFiles.Write(out);
  }
  if (header.RecordCount == 1 || headerStale) {
    target.Write(0, header.ToRecord());
    headerStale = false;
  }
  const std::string bytes = out.str();
  target.WriteTrailer(static_cast<LONG>(header.RecordCount), bytes.data(),
                      static_cast<unsigned>(bytes.size()));
}

void ArticleFile::FlushData() {
  if (data) data->Sync();
}

DefGroupProps ArticleFile::GetGroupProps(bool resolve) const {
  DefGroupProps copy(props);
  if (resolve) copy.ResolveDefaults();
  return copy;
}

void ArticleFile::SetGroupProps(const DefGroupProps& newProps) {
  props = newProps;
  dirty = true;
  Flush();
}

void ArticleFile::Clear() {
  header.RecordCount = 1;
  props.AssignDefaults();
  unreadCount = 0;
  ClearSets();
  waiting.ClearAll();
  // The header on disk still counts the old articles: the next save must write it.
  dirty = true;
}

int ArticleFile::GetSortOrder() const {
  return (header.SortOrderTag & ArticleFileHeader::kSortValidMask) ? header.SortOrder : 0;
}

void ArticleFile::UpdateUnreadCount() {
  unreadCount = unread.GetCount() - (unread.GetSet() & threads.Ignored().GetSet()).Count();
}
