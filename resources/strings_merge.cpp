// Texts of the article database operations, maintenance, merging and copying.
#include <iterator>

#include "platform/win/resource_registry.h"

// Supplies notes for message bodies and the texts of copying and moving. Notes 4554 and 4583 bring
// their own \r\n so that they stand on separate lines. Texts 4872 and 4873 take position, total
// and a string, in that order. Text 4874 covers all messages being present already, 4875 only
// some.
KOLVI_STRING_TABLE(kMergeStrings,
  {4554, "\r\n[Sorry.  This message's body is no longer available.]\r\n"},
  {4583, "\r\n\r\n[Saved as file: %s]\r\n"},
  {4867, "None of the selected messages contain bodies."},
  {4868, "Some of the selected message do not contain bodies.  Do you want to copy the message that do have bodies?"},
  {4872, "Copying message %ld of %ld: %s"},
  {4873, "Moving message %ld of %ld: %s"},
  {4874, "All of the selected messages have already been copied to this folder."},
  {4875, "Some of the selected messages have already been copied to this folder.  Do you want to copy the remaining messages?"},
)
