// The program's file-open dialogs: the common dialog's own controls (with its Help button)
// under the caption of their purpose; the template id is also the help topic.
#include "platform/win/common_dialog_templates.h"

namespace {

DialogTemplate FileOpenVariant(int id, const char* caption) {
  return Dialog(id, 36, 24, 264, 134).Caption(caption).Font(8, "MS Sans Serif").Controls(FileDialogControls());
}

}  // namespace

KOLVI_DIALOG_TEMPLATES(fileOpenDialogTemplates,
                       FileOpenVariant(4435, "Select Signature File"),
                       FileOpenVariant(4438, "Insert Text File"),
                       FileOpenVariant(4887, "Select WAV File"))
