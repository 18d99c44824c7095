// Texts of the folder dialogs and the folder menus.
#include <iterator>

#include "platform/win/resource_registry.h"

// Supplies the folder dialogs' two name errors, the hints for the folder menus and the titles for
// moving and copying. Only 4458 takes an argument, the name already in use.
KOLVI_STRING_TABLE(kFolderStrings,
  {4457, "The folder name may not be blank."},
  {4458, "The folder name \"%s\" is already in use."},
  {4862, "Selects destination for copy from list of all folders"},
  {4863, "Manages the list of folders on this menu"},
  {4864, "Selects destination for move from list of all folders"},
  {4865, "Move Messages to Folder"},
  {4866, "Copy Messages to Folder"})
