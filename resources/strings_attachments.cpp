// Texts of saving, launching and deleting binary attachments.
#include <iterator>

#include "platform/win/resource_registry.h"

// Supplies the texts for problems with decoded files and the questions that follow them. Text 4738
// is built to be formatted twice: the first pass fills %d and turns each %%s into %s, so error 2
// gives "file %s (Windows error 2).%s" for the second pass to complete. Text 4562 opens with a
// blank line so that it can directly follow a sentence. In 4717 and 4720 the smaller number comes
// first.
KOLVI_STRING_TABLE(kAttachmentStrings,
  {4562, "\r\n\r\nTry to launch the remaining files?"},
  {4716, "Sorry!  Kolvi was unable to locate any sections for the binary file(s) you selected."},
  {4717, "Sorry!  Kolvi was able to locate only %d of %d sections for the binary file you selected."},
  {4718, "Save the remaining file?"},
  {4719, "Save the remaining %d files?"},
  {4720, "Kolvi was unable to find all of the sections for %d of the %d binary files you selected.\r\n\r\n%s"},
  {4736, "File %s has been deleted or moved.%s"},
  {4737, "There is no application associated with file %s: no program is set up to open files of this type.%s"},
  {4738, "Unable to launch application for file %%s (Windows error %d).%%s"},
  {4930, "The file %s was saved in the folder %s.\r\n\r\nIt is a program, and Kolvi does not start programs that "
         "came from the Internet.%s"},
  {4931, "The stored name of a decoded file, %s, lies outside the attachment folder %s and was ignored.%s"},
  {4932, "Also delete the files decoded from the deleted message(s) in the folder %s?\r\n\r\n%s"},
  {4933, "(and %d more)"})
