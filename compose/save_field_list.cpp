/*
 * Picks the listed header fields out of a message and writes them in the order of the list, not of
 * the message. For each message the calls go ClearFound, AddField for its fields, then WriteAll;
 * the names stay from one message to the next.
 */
#include "compose/save_field_list.h"

#include <strings.h>

namespace {

constexpr std::string::size_type kMaxValue = 31767;

}  // namespace

SaveFieldList::SaveFieldList(const std::string& names) {
  std::string::size_type at = 0;
  while (at < names.size()) {
    // A run of commas, spaces and tabs counts as one separator, so ", From,  Subject" gives two
    // items.
    const std::string::size_type start = names.find_first_not_of(", \t", at);
    if (start == std::string::npos) break;
    std::string::size_type end = names.find_first_of(", \t", start);
    if (end == std::string::npos) end = names.size();
    items.push_back(Item{names.substr(start, end - start), {}, false});
    at = end;
  }
}

void SaveFieldList::ClearFound() {
  for (Item& item : items) {
    item.found = false;
    item.value.clear();
  }
}

void SaveFieldList::AddField(const std::string& name, const std::string& value) {
  for (Item& item : items) {
    if (strcasecmp(item.name.c_str(), name.c_str()) != 0) continue;
    if (!item.found) {
      item.found = true;
      // The message's own spelling of the name replaces the listed one and is what gets written.
      item.name = name;
      item.value = value;
    } else if (item.value.size() + name.size() + value.size() + 4 < kMaxValue) {
      item.value += "\r\n" + name + ": " + value;
    }
    return;
  }
}

void SaveFieldList::WriteAll(std::ostream& out) const {
  for (const Item& item : items)
    if (item.found) out << item.name << ": " << item.value << "\r\n";
  // The empty line that ends a header is written even when no field was found.
  out << "\r\n";
}
