// Texts of the browser windows: their layout file, captions, tab strip and pane commands.
#include <iterator>

#include "platform/win/resource_registry.h"

KOLVI_STRING_TABLE(kBrowserStrings,
  {4479, "Message List"},
  {4480, "Message"},
  {4485, "&Sample %d Headers from Selected Groups"},
  {4592, "No Groups"},
  {4756, "Sorry.  You may not open more than %d Newsgroup windows at a time."},
  {4792, "Unable to write layout file %s (%s)."},
  {4859, "Groups/Folders"})
