// Texts of the group and folder list pane, its empty-group question and its confirmations.
#include <iterator>

#include "platform/win/resource_registry.h"

KOLVI_STRING_TABLE(kGroupPaneStrings,
  {4481, "&View Selected Group\tEnter"},
  {4482, "&View Selected Folder\tEnter"},
  {4447, "Find Group"},
  {4448, "No more groups contain \"%s\"."},
  {4452, "Find Folder"},
  {4453, "No more folders contain \"%s\"."},
  {4733, "Mark all messages in the selected groups/folders read?"},
  {4734, "Mark all messages in all groups/folders read?"},
  {4735, "Mark all messages in the selected groups/folders unread?"},
  {4593, "Su&bscribe to Group"},
  {4594, "&Unsubscribe from Group"})
