/*
 * Carries a compose form's list fields from the message's header fields to the form and back. The
 * constructor fills one entry per layout field, the setters change entries by that same index, and
 * StoreField writes them back one at a time. The layout and the properties are held by reference,
 * so both must outlive the object.
 */
#include "compose/compose_field_list.h"

#include "foundation/resource_string.h"
#include "store/msg_fields.h"

namespace {

constexpr unsigned kMsgRow = 4599;         // "%s\t\t%s"
constexpr unsigned kMsgDefaultRow = 4600;  // "%s\tDefault\t%s"

}  // namespace

ComposeFieldList::ComposeFieldList(const ComposeLayout& layout, const MsgFields& fields, const DefGroupProps& props,
                                   bool showAll)
    : layout(layout), props(props), entries(layout.listFields.size()) {
  for (int i = 0; i < GetCount(); ++i) {
    Entry& entry = entries[static_cast<std::size_t>(i)];
    const ComposeListField& field = GetField(i);
    entry.useDefault = !fields.Get(field.fieldId, entry.value);
    if (entry.useDefault) entry.value = GetDefault(i);
    entry.listed = field.alwaysListed || showAll;
  }
}

const char* ComposeFieldList::GetName(int i) const { return GetFieldName(GetField(i).fieldId); }

std::string ComposeFieldList::GetDefault(int i) const { return props.GetFieldValue(GetField(i).fieldId); }

std::string ComposeFieldList::GetRowText(int i) const {
  return FormatResourceString(GetUseDefault(i) ? kMsgDefaultRow : kMsgRow, GetName(i), GetValue(i).c_str());
}

void ComposeFieldList::StoreField(int i, MsgFields& fields) const {
  if (!IsListed(i)) return;
  if (GetUseDefault(i)) {
    // Removing the field instead of storing the default text means a list built again from these
    // fields starts with use-default on.
    fields.Remove(GetField(i).fieldId);
  } else {
    fields.Set(GetField(i).fieldId, GetValue(i));
  }
}
