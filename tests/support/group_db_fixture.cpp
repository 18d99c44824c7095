/*
 * Writes group entries as the index and name files, reads them back with checks, and sets up a
 * document manager for group tests. Names lie back to back in the DAT file, each ended by CR LF,
 * and the records hold their offsets and lengths. Reading follows the same order and expects every
 * offset to be where the previous name ended.
 */
#include "tests/support/group_db_fixture.h"

#include "foundation/big_array.h"
#include "foundation/ini_paths.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/group_file.h"
#include "store/store_neighbours.h"
#include "tests/support/temp_dir.h"

void WriteGroupFiles(const std::vector<GroupEntry>& entries, std::uint32_t format) {
  std::string idx, dat;
  for (const GroupEntry& e : entries) {
    GroupRec record;
    // The offset is the DAT size before this name is appended, and shares its word with the flags
    // in the top byte.
    record.nameAndFlags = static_cast<std::uint32_t>(dat.size()) | e.flags | format;
    record.highest = e.highest;
    // The length sits above a 24-bit id: id 5 with a name of 9 characters gives 0x09000005. A name
    // may therefore have at most 255 characters.
    record.idAndLength = e.id | static_cast<std::uint32_t>(e.name.size()) << 24;
    record.unread = e.unread;
    std::uint8_t bytes[GroupRec::kRecordSize];
    record.Store(bytes);
    idx.append(reinterpret_cast<char*>(bytes), sizeof bytes);
    dat += e.name + "\r\n";
  }
  WriteWholeFile(HomePath("GROUPS.IDX"), idx);
  WriteWholeFile(HomePath("GROUPS.DAT"), dat);
}

std::vector<GroupEntry> ReadGroupFiles() {
  const std::string idx = ReadWholeFile(HomePath("GROUPS.IDX"));
  const std::string dat = ReadWholeFile(HomePath("GROUPS.DAT"));
  std::vector<GroupEntry> entries;
  std::size_t offset = 0;
  for (std::size_t at = 0; at + GroupRec::kRecordSize <= idx.size(); at += GroupRec::kRecordSize) {
    GroupRec record;
    record.Load(reinterpret_cast<const std::uint8_t*>(idx.data() + at));
    // Names of 9 and 4 characters put the records at offsets 0 and 11, and the file's end at 17.
    EXPECT_EQ(record.NameOffset(), offset) << "record " << at / GroupRec::kRecordSize;
    // The clamp keeps substr from throwing when the offset lies past the end; the line is then
    // empty and fails the next check.
    const std::string line = dat.substr(std::min(offset, dat.size()), record.NameLength() + 2);
    EXPECT_EQ(line.substr(line.size() < 2 ? 0 : line.size() - 2), "\r\n");
    // The whole top byte comes back as flags, including a format bit there that the written entry
    // did not name.
    entries.push_back({line.substr(0, record.NameLength()), record.nameAndFlags & 0xFF000000, record.DatabaseId(),
                       record.unread, record.highest});
    offset += record.NameLength() + 2;
  }
  EXPECT_EQ(offset, dat.size());
  EXPECT_EQ(idx.size() % GroupRec::kRecordSize, 0u);
  return entries;
}

std::vector<std::string> NamesOf(const std::vector<GroupEntry>& entries) {
  std::vector<std::string> names;
  for (const GroupEntry& e : entries) names.push_back(e.name);
  return names;
}

void NoteRecorder::Notify(WORD code, WORD detail, LPARAM value) {
  Note note{code, detail, value, {}};
  if (code == kNotifyReindexed) {
    const auto& map = *reinterpret_cast<const BigArray<long>*>(value);
    for (std::uint32_t i = 0; i < map.Count(); ++i) note.map.push_back(map[i]);
    // The map's address differs from run to run; with it zeroed, notes compare by the copied
    // content.
    note.value = 0;
  }
  notes.push_back(note);
}

GroupDbTest::GroupDbTest() {
  manager.RegisterDocType(new CabinetIndexEntry);
  manager.RegisterDocType(new GroupFileIndexEntry);
  manager.RegisterDocType(new ArticleListIndexEntry);
}

GroupDbTest::~GroupDbTest() { ResetStoreNeighbours(); }
