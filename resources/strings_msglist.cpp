// Texts of the message list pane: column titles, the Find dialog's title and not-found
// message, the View menu item and the mark-all questions.
#include <iterator>

#include "platform/win/resource_registry.h"

KOLVI_STRING_TABLE(kMessageListStrings,
  {4459, "Find Message"},
  {4460, "No more messages contain \"%s\"."},
  {4465, "Status"},
  {4466, "Date"},
  {4467, "Date"},
  {4468, "Date"},
  {4469, "Subject"},
  {4470, "Author"},
  {4471, "Thread"},
  {4472, "Size"},
  {4473, "Size"},
  {4483, "&View Selected Message\tEnter"},
  {4724, "Mark all messages in the group/folder read?"},
  {4725, "Mark all messages in the group/folder unread?"})
