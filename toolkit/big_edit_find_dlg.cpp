/*
 * Hands the editor's last search text to the Find dialog when it is built, and passes each search
 * straight back to the editor.
 */
#include "toolkit/big_edit_find_dlg.h"

#include "foundation/resource_string.h"
#include "toolkit/big_edit.h"

namespace {

constexpr UINT kMsgFindCaption = 4461;
constexpr UINT kFindTextLimit = 100;

}  // namespace

BigEditFindDlg::BigEditFindDlg(BigEdit& editor)
    : FindDlg(ResourceString(kMsgFindCaption), editor.GetFindText(), kFindTextLimit), editor(editor) {}

bool BigEditFindDlg::Search(bool fromStart, const std::string& text) { return editor.SetFindText(fromStart, text); }
