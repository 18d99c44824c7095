// The font dialogs of the screen fonts and of the printer font: the common font dialog's own
// controls under the caption of their purpose; the template id is also the help topic.
#include "platform/win/common_dialog_templates.h"

namespace {

DialogTemplate FontVariant(int id, const char* caption) {
  return Dialog(id, 13, 54, 264, 140).Caption(caption).Font(8, "MS Sans Serif").Controls(FontDialogControls());
}

}  // namespace

KOLVI_DIALOG_TEMPLATES(fontDialogTemplates,
                       FontVariant(4439, "Browser Font"),
                       FontVariant(4440, "Message Subject Font"),
                       FontVariant(4441, "Variable-Pitch Body Font"),
                       FontVariant(4442, "Fixed-Pitch Body Font"),
                       FontVariant(4443, "Printer Font"))
