// Texts of the compose window.
#include <iterator>

#include "platform/win/resource_registry.h"

// Pairs numeric ids with texts, many of them printf-style formats whose placeholders must keep
// their count, order and type; %.400s cuts a longer value to 400 characters.
KOLVI_STRING_TABLE(composeStrings,
  {4437, "Attach Binary File"},
  {4595, "[Default: %.400s]"},
  {4596, "[Default: none]"},
  {4597, "No Subject"},
  {4598, "Val&ue for %s:"},
  {4599, "%s\t\t%s"},
  {4600, "%s\tDefault\t%s"},
  {4757, "Discard new message \"%.400s\"?"},
  {4758, "Discard your changes to \"%.400s\"?"},
  {4759, "The %s field may not be blank."},
  {4760, "Field %s: %s is an invalid address.\r\n\r\nAccept the field?"})
