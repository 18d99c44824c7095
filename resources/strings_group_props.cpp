// The texts of the group properties dialog: its tab titles, the purge rules, the posting page's
// rows and the attachment folder check.
#include <iterator>

#include "platform/win/resource_registry.h"

KOLVI_STRING_TABLE(kGroupPropsStrings,
  {4533, "On every purge"},
  {4534, "When message is older than:"},
  {4535, "When message is no longer available"},
  {4536, "On every purge"},
  {4537, "On every purge, delete body only"},
  {4538, "When message is older than:"},
  {4539, "Never"},
  {4541, "&Value for %s:"},
  {4542, " "},
  {4543, "Default"},
  {4544, "No change"},
  {4545, "Marking Read"},
  {4546, "What to Purge"},
  {4547, "When to Purge"},
  {4548, "Retrieving"},
  {4549, "Posting"},
  {4550, "Attachments"},
  {4713, "Attachment directory %s does not exist."},
)
