// Texts of the cabinets, the group list, the group and folder operations, purge and compaction.
#include <iterator>

#include "platform/win/resource_registry.h"

// Supplies captions, warnings and progress texts for groups, folders, purging and compaction.
// Placeholder types are part of the contract with the formatting code: 4451 needs a long, while
// 4746 and 4747 need a size already made into text and then an unsigned long. Those two take the
// same arguments, and 4747 words a share below the given percentage, as in "less than 1 percent".
// The doubled %% prints one sign, so 42 gives "Purging: 42%". The units 4566 to 4569 go straight
// after a number: "512" and " bytes", "12" and "K bytes".
KOLVI_STRING_TABLE(kCabinetStrings,
  {4444, "All Groups"},
  {4445, "New Groups"},
  {4446, "Subscribed Groups"},
  {4860, "Folders"},
  {4743, "Keep the messages and properties for the groups you are unsubscribing?"},
  {4884, "Folder %s is being used to receive email messages.  Are you sure you want to delete it?"},
  {4450, "WARNING!\r\n\r\nThis operation will permanently delete group %s and all of its messages.\r\n\r\nAre you sure?"},
  {4451, "WARNING!\r\n\r\nThis operation will permanently delete the %ld selected groups/folders and all of their messages.\r\n\r\nAre you sure?"},
  {4455, "WARNING!\r\n\r\nThis operation will permanently delete folder %s and all of its messages.\r\n\r\nAre you sure?"},
  {4744, "Sorry!  Kolvi cannot purge groups while online tasks are active.  Please wait until all online tasks have completed."},
  {4749, "Sorry!  Kolvi cannot compact databases while online tasks are active.  Please wait until all online tasks have completed."},
  {4745, "No databases need compacting."},
  {4746, "Compacting the databases will free %s of disk space (%lu percent of the total space used).\r\n\r\nCompact the databases?"},
  {4747, "Compacting the databases will free %s of disk space (less than %lu percent of the total space used).\r\n\r\nCompact the databases?"},
  {4748, "There was not enough disk space available to compact all of the databases.  Kolvi needed at least %s, but less than %s were available."},
  {4564, "Purging: %s"},
  {4565, "Purging: %d%%"},
  {4566, " bytes"},
  {4567, "K bytes"},
  {4568, "M bytes"},
  {4569, "G bytes"},
  {4570, "Compacting: %d%%"},
  {4571, "Out Box"},
  {4572, "Compacting: %s"},
  {4726, "Delete the selected message bodies?"},
  {4727, "Delete the selected message(s)?"},
  {4728, "Keep the messages that you sampled for group %s?"},
)
