// Group databases written by hand for the tests of cabinets, the group list merge and the group
// operations, with a document manager that knows the store's document types.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/set_n.h"
#include "store/docmgr/doc_mgr.h"
#include "store/docmgr/view.h"
#include "store/group_rec.h"
#include "tests/support/article_db_builder.h"
#include "tests/support/ini_fixture.h"

struct GroupEntry {
  std::string name;
  std::uint32_t flags;  // the format flag is added
  std::uint32_t id;
  std::uint16_t unread = 0;
  std::uint32_t highest = 0;
};

// Both files in the home directory, byte by byte; format 0 writes the older form.
void WriteGroupFiles(const std::vector<GroupEntry>& entries, std::uint32_t format = kGroupCurrentFormat);
// The records and names as they lie on disk; fails the test when the files do not agree.
std::vector<GroupEntry> ReadGroupFiles();
std::vector<std::string> NamesOf(const std::vector<GroupEntry>& entries);

// What a document told one of its views; code 1 carries its map.
struct Note {
  WORD code;
  WORD detail;
  LPARAM value;
  std::vector<long> map;
  bool operator==(const Note& other) const = default;
};

class NoteRecorder : public View {
 public:
  NoteRecorder(DocMgr& manager, const DocId& id) : View(manager, id) {}
  void Notify(WORD code, WORD detail, LPARAM value) override;
  std::vector<Note> notes;
};

class GroupDbTest : public testing::Test {
 protected:
  GroupDbTest();
  ~GroupDbTest() override;

  IniFixture ini;
  DocMgr manager;
};
