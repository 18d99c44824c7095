// The eight drag cursors of the lists, held from the first list window's construction to the
// last one's destruction.
#pragma once

#include "platform/win/windows.h"

class ListBrwsCursors {
 public:
  ListBrwsCursors();
  ~ListBrwsCursors();
  ListBrwsCursors(const ListBrwsCursors&) = delete;
  ListBrwsCursors& operator=(const ListBrwsCursors&) = delete;

  static HCURSOR Get(bool dropAllowed, bool severalRows, bool copy);

 private:
  static int liveLists;
  static HCURSOR cursors[8];
};
