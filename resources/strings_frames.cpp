// Texts of the framework's printing and help.
#include <iterator>

#include "platform/framework/frame_string_ids.h"
#include "platform/win/resource_registry.h"

// Supplies the captions and errors of printing and help. IDS_PRINTINGPAGE takes an int, while the
// other placeholders take strings. IDS_NOPRINTER is a different id from IDS_NO_PRINTER in
// kDialogStrings, and its text also offers printing to a file.
KOLVI_STRING_TABLE(kFramesStrings,
                   {IDS_PRINTING, "Printing"},
                   {IDS_PRINTINGDOC, "Printing \"%s\""},
                   {IDS_PRINTINGPAGE, "Page %d"},
                   {IDS_PRINTCANCEL, "Cancel"},
                   {IDS_PRNERRORMSG, "\"%s\" could not be printed."},
                   {IDS_PRNERRORCAPTION, "Print Error"},
                   {IDS_NOPRINTER, "No printer is installed. Choose a printer or a file to print to."},
                   {IDS_HELPNOTINSTALLED, "Help is not installed: there is no help page in %s."},
                   {IDS_HELPCAPTION, "Help"})
