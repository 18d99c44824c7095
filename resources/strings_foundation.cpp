// Texts of the foundation services: errors and file errors.
#include <iterator>

#include "platform/win/resource_registry.h"

// Supplies short error phrases without a final period, so they can be set inside a longer
// sentence. The id 4696, absent from the run, belongs to kNntpStrings. Text 4800 takes the old
// file name, then the new one.
KOLVI_STRING_TABLE(kFoundationStrings,
  {4262, "Internal error"},
  {4690, "Permission denied"},
  {4691, "Bad file handle"},
  {4692, "Input output error"},
  {4693, "Too many open files"},
  {4694, "No more files"},
  {4695, "No such device"},
  {4697, "No such file or no space left on device"},
  {4698, "Path not found"},
  {4699, "No space left on device"},
  {4800, "The file %s is damaged. It was renamed %s, and Kolvi goes on as if it were empty."},
)
