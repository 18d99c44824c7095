// Texts of the platform layer's dialogs, controls, message boxes and common dialogs.
#include "platform/win/dialog_texts.h"
#include "platform/win/resource_registry.h"

// Supplies button captions and the messages of the file, font and printer dialogs, keyed by
// symbolic ids. An & marks the access key: Abort, Retry and Ignore use A, R and I, which must stay
// distinct because these buttons appear together. OK and Cancel carry none. The file messages take
// one string, the name, mostly on a line of its own, and break lines with a bare \n, which a
// message box accepts. IDS_FONT_SIZE takes two ints, the lower limit first.
KOLVI_STRING_TABLE(kDialogStrings,
                   {IDS_VALNOTINSET, "Invalid character in input"},
                   {IDS_MB_OK, "OK"},
                   {IDS_MB_CANCEL, "Cancel"},
                   {IDS_MB_ABORT, "&Abort"},
                   {IDS_MB_RETRY, "&Retry"},
                   {IDS_MB_IGNORE, "&Ignore"},
                   {IDS_MB_YES, "&Yes"},
                   {IDS_MB_NO, "&No"},
                   {IDS_MB_ERROR, "Error"},
                   {IDS_FILE_NOT_FOUND, "%s\nFile not found.\nPlease verify the correct file name was given."},
                   {IDS_PATH_NOT_FOUND, "%s\nPath does not exist.\nPlease verify the correct path was given."},
                   {IDS_FILE_EXISTS, "%s already exists.\nDo you want to replace it?"},
                   {IDS_FILE_CREATE, "%s\nThis file does not exist.\nCreate the file?"},
                   {IDS_FILE_INVALID_NAME, "%s\nThe file name is not valid."},
                   {IDS_FONT_NOT_FOUND, "There is no font with that name.\nChoose a font from the list of fonts."},
                   {IDS_FONT_SIZE, "Size must be between %d and %d points."},
                   {IDS_OPEN_TITLE, "Open"},
                   {IDS_SAVE_TITLE, "Save As"},
                   {IDS_FONT_REGULAR, "Regular"},
                   {IDS_FONT_ITALIC, "Italic"},
                   {IDS_FONT_BOLD, "Bold"},
                   {IDS_FONT_BOLD_ITALIC, "Bold Italic"},
                   {IDS_NO_PRINTER, "No printer is installed."},
                   {IDS_FILE_READ_ONLY, "%s\nThis file is read-only.\nUse a different file name."})
