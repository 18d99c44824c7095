// A group database with one newsgroup of three messages and four folders, one of them named
// with surrounding blanks, and the folder-menu manager on it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "compose/copy_menu_mgr.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "tests/support/group_db_fixture.h"

// Records: 0 the newsgroup "tech.misc" (database 3), then the folders in name order.
enum FolderRecord : LONG { kNews = 0, kSpaced = 1, kInbox = 2, kMyMail = 3, kSent = 4 };

class FolderTest : public GroupDbTest {
 protected:
  FolderTest();
  ~FolderTest() override;

  GroupFile& Groups() { return *groups.GetGroupFile(); }
  std::string NameOf(LONG record) { return Groups().GetItem(record).name; }
  // The menu folders as names and records.
  std::vector<std::pair<std::string, LONG>> Menu() const;
  // Writes the section and lets the manager read it.
  void SetMenu(const std::vector<std::string>& names);

  bool written;
  GroupFileView groups{manager};
  std::unique_ptr<CopyMenuMgr> menus;
};

// Each item of a popup as its id and text (0 and "" for a separator).
std::vector<std::pair<UINT, std::string>> MenuItems(HMENU popup);
