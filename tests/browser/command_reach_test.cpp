// Every command that a window of the program handles can be reached by the user: from a menu,
// a context menu or a key. Commands that arrive another way are listed with the reason.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/framework/event_handler.h"
#include "platform/win/menu_resources.h"

namespace {

// The program's menu commands lie in these ranges; dialogs' control ids lie below them.
bool IsMenuCommand(UINT id) { return (id >= 4300 && id < 5000) || (id >= 24300 && id < 24400); }

// Commands that no menu or key needs to offer, and why.
const std::map<UINT, const char*> kReachedOtherwise = {
    {4309, "the new-group notice, sent by code and by no menu"},
    {4340, "the tool bar switch, with no menu entry"},
    {4341, "the status bar switch, with no menu entry"},
    {4371, "keypad plus and '+' in the message list and text pane"},
    {4372, "keypad minus and '-' in the message list and text pane"},
    {4373, "Shift with keypad plus in the message list and text pane"},
    {4374, "Shift with keypad minus in the message list and text pane"},
    {4398, "added to the Post popup at run time"},
    {4400, "added to the Post popup at run time"},
    {4417, "added to the Online popup at run time when debugging is on"},
    {4418, "added to the Online popup at run time when debugging is on"},
    {4479, "the zoomed browser window's tab strip"},
    {4480, "the zoomed browser window's tab strip"},
    {4859, "the zoomed browser window's tab strip"},
    {24363, "the framework's horizontal tiling, which the Window menu does not offer"},
};

std::set<UINT> ReachableCommands() {
  std::set<UINT> ids;
  for (const MenuResource* menu : RegisteredMenuResources())
    for (std::size_t i = 0; i < menu->count; ++i) ids.insert(menu->items[i].id);
  for (const AcceleratorResource* table : RegisteredAcceleratorResources())
    for (std::size_t i = 0; i < table->count; ++i) ids.insert(table->entries[i].cmd);
  return ids;
}

TEST(CommandReach, EveryHandledCommandIsInAMenuOrAKeyTable) {
  const std::set<UINT> reachable = ReachableCommands();
  std::string unreachable;
  for (const TResponseTableInfo& table : RegisteredResponseTables()) {
    if (std::string(table.className).find("Test") != std::string::npos) continue;  // the tests' own windows
    for (std::size_t i = 0; i < table.count; ++i) {
      const TResponseTableEntry& entry = table.entries[i];
      if (entry.kind != TResponseKind::Command && entry.kind != TResponseKind::CommandRange) continue;
      for (UINT id = entry.id; id <= entry.lastId; ++id) {
        if (!IsMenuCommand(id) || reachable.count(id) || kReachedOtherwise.count(id)) continue;
        unreachable += std::string(table.className) + " " + std::to_string(id) + "\n";
      }
    }
  }
  EXPECT_EQ(unreachable, "");
}

}  // namespace
