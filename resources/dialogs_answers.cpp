// The notice shown when a follow-up turns into e-mail.
#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_cursor.h"

// The text has the id -1, as a control that is not looked up by id, while the check box has 102 so
// that its state can be read. OK is the default button, so Enter closes the notice.
KOLVI_DIALOG_TEMPLATES(answerDialogs,
    Dialog(20709, 0, 0, 220, 80).Caption("%s").Font(8, "MS Sans Serif").Controls({
        Icon(32516, 101, 8, 8),
        LText("The poster of this message has requested that followup messages be sent as email.\r\n\r\n"
              "Kolvi will now open an email window.", -1, 36, 8, 176, 36),
        AutoCheckBox("&Do not display this message in the future", 102, 36, 46, 176, 10, WS_TABSTOP),
        DefPushButton("OK", IDOK, 85, 60, 50, 14, WS_TABSTOP),
    }))
