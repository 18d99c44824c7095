// Texts of the first-run setup.
#include <iterator>

#include "platform/win/resource_registry.h"

// Supplies the texts for taking over settings from another news reader and for fetching the group
// list. Ids 4601 to 4608 form pairs, a title followed by its directory prompt. Texts 4612 and 4613
// take this program's name and then the file that was not found, cut at 350 characters. In 4614
// the count comes before the name; swapping them would make %s read a number as a pointer. Text
// 4705 starts with a blank line so that it can be added to the end of such a report.
KOLVI_STRING_TABLE(kSetupStrings,
  {4601, "Use Information From Netscape"},
  {4602, "&Enter the name of the directory where Netscape is stored:"},
  {4603, "Use Information From News Xpress"},
  {4604, "&Enter the name of the directory where News Xpress is stored:"},
  {4605, "Use Information From Trumpet News"},
  {4606, "&Enter the name of the directory where Trumpet News is stored:"},
  {4607, "Use Information From WinVN"},
  {4608, "&Enter the name of the directory where WinVN is stored:"},
  {4609, "%s Setup"},
  {4610, "The setup information has been copied.  Please verify that the information is correct."},
  {4611, "Some of the setup information was missing.  Please make the necessary additions."},
  {4612, "Sorry!  %s was unable to locate file \"%.350s\", so it cannot use the program you selected."},
  {4613, "Sorry!  %s was unable to locate file \"%.350s\", so it cannot copy the program's list of newsgroups."},
  {4614, "Total newsgroups copied: %lu\r\n\r\n%s will assume that the list of groups is up-to-date.\r\n\r\n"
         "Later, if you want to be sure that you have a complete list of groups available from your news server, "
         "select menu option Online | Refresh Groups List."},
  {4615, "The next step in setting up %s is to go online and get a complete list of newsgroups available "
         "from your server.\r\n\r\n(This operation could take several minutes if your server carries many "
         "newsgroups, so be patient.)\r\n\r\nGo online now?"},
  {4705, "\r\n\r\nLines skipped because they do not name a valid newsgroup: %lu"})
