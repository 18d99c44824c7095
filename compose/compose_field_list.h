// The values of a compose form's list fields: each field's text and whether it takes the group's
// default, which fields the list shows, and the text of each field's row.
#pragma once

#include <string>
#include <vector>

#include "compose/compose_layout.h"
#include "store/def_group_props.h"

class MsgFields;

class ComposeFieldList {
 public:
  // A field the message holds starts with its text; one it lacks starts with the properties'
  // default and use-default on.
  ComposeFieldList(const ComposeLayout& layout, const MsgFields& fields, const DefGroupProps& props, bool showAll);

  int GetCount() const { return static_cast<int>(entries.size()); }
  const ComposeListField& GetField(int i) const { return layout.listFields[static_cast<std::size_t>(i)]; }
  const char* GetName(int i) const;
  bool IsListed(int i) const { return entries[static_cast<std::size_t>(i)].listed; }
  const std::string& GetValue(int i) const { return entries[static_cast<std::size_t>(i)].value; }
  bool GetUseDefault(int i) const { return entries[static_cast<std::size_t>(i)].useDefault; }
  void SetValue(int i, const std::string& text) { entries[static_cast<std::size_t>(i)].value = text; }
  void SetUseDefault(int i, bool on) { entries[static_cast<std::size_t>(i)].useDefault = on; }
  // The properties' default text for the field; empty for a field without one.
  std::string GetDefault(int i) const;
  // "name\t\tvalue", or "name\tDefault\tvalue" while use-default is on.
  std::string GetRowText(int i) const;
  // A listed field with use-default on is removed, any other listed field set to its value;
  // fields the list does not show stay as they are.
  void StoreField(int i, MsgFields& fields) const;

 private:
  struct Entry {
    std::string value;
    bool useDefault = false;
    bool listed = false;
  };
  const ComposeLayout& layout;
  const DefGroupProps& props;
  std::vector<Entry> entries;
};
