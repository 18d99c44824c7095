// The templates of the common dialogs.
#include "platform/win/common_dialog_templates.h"

// Both templates take their controls from shared functions, so a change there also reaches the
// other dialogs built from the same functions.
KOLVI_DIALOG_TEMPLATES(commonDialogTemplates,
                       Dialog(kFileOpenTemplate, 36, 24, 264, 134).Caption("Open").Font(8, "MS Sans Serif").Controls(FileDialogControls()),
                       Dialog(kFontTemplate, 13, 54, 264, 140).Caption("Font").Font(8, "MS Sans Serif").Controls(FontDialogControls()))
