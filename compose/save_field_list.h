// The header fields that Save Messages As keeps with "Selected fields:": one item per name of
// the user's list, in the list's order, filled from each message in turn.
#pragma once

#include <ostream>
#include <string>
#include <vector>

class SaveFieldList {
 public:
  // Names separated by commas or blanks.
  explicit SaveFieldList(const std::string& names);

  void ClearFound();
  // A field of the message: kept when its name is in the list (without regard to case); a field
  // that occurs again adds a line to the item while the value stays below the field limit.
  void AddField(const std::string& name, const std::string& value);
  // The found items as "name: value" lines, then the empty line.
  void WriteAll(std::ostream& out) const;

 private:
  struct Item {
    std::string name;
    std::string value;
    bool found = false;
  };
  std::vector<Item> items;
};
