// Texts of the NNTP dialogue and the online tasks: group lists, headers, bodies, files, posting.
#include <iterator>

#include "platform/win/resource_registry.h"

// Supplies the status lines and errors of the online tasks. Many names are cut by %.300s or
// %.400s, which bounds the length of the finished line. Header counts have separate singular and
// plural forms, each with and without "new": a count of 1 fits 4558 or 4560, and 2 fits 4559 or
// 4561. Text 4492 takes a name and then four ints: file, number of files, section, number of
// sections. Counts written %lu need an unsigned long.
KOLVI_STRING_TABLE(kNntpStrings,
  {4478, "Unable to write binary file \"%.400s\": %s."},
  {4490, "Retrieving %s body %lu of %lu."},
  {4491, "No binary attachment found in \"%.400s\""},
  {4492, "Saving %.300s file %d of %d (section %d of %d)."},
  {4493, "Unable to create temporary file %s."},
  {4584, "The file in \"%.400s\" is incomplete and was not saved."},
  {4500, "Retrieving complete list of groups."},
  {4501, "Retrieving names of groups created since %s."},
  {4502, "Retrieving headers for %.400s."},
  {4503, "Finished retrieving new headers."},
  {4504, "Retrieving bodies for %.400s."},
  {4505, "Posting usenet message \"%s.\""},
  {4506, "Sending email message \"%s.\""},
  {4510, "Updating groups.  Please wait..."},
  {4511, "New groups: %lu"},
  {4512, "Group %.400s no longer exists."},
  {4513, "Updating %s.  Please wait."},
  {4514, "Finished posting usenet message."},
  {4555, "Catching up with %.300s."},
  {4556, "No new headers for %.300s."},
  {4557, "Retrieving %lu of %lu headers for %.300s."},
  {4558, "Retrieving %lu header for %.300s."},
  {4559, "Retrieving %lu headers for %.300s."},
  {4560, "Retrieving %lu new header for %.300s."},
  {4561, "Retrieving %lu new headers for %.300s."},
  {4696, "%lu older headers for %.300s were left on the server."},
  {4905, "Formatting message for transmission."}
);
