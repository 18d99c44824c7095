// Storing the message into the outbox, the address checks that may refuse it, and closing.
#include <algorithm>

#include "compose/msg_win_client.h"
#include "foundation/confirm.h"
#include "foundation/message_box.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/trimmed_string.h"
#include "platform/framework/mdi_child.h"
#include "platform/framework/mdi_client.h"
#include "platform/win/win_controls.h"
#include "store/adrs_parser.h"
#include "store/out_box_links.h"
#include "store/out_box_view.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/f_edit.h"

using namespace ComposeCtl;

namespace {

constexpr UINT kCloseComposer = 20592;
constexpr UINT kMsgBlankField = 4759;
constexpr UINT kMsgInvalidAddress = 4760;
constexpr UINT kMsgDiscardNew = 4757;
constexpr UINT kMsgDiscardChanges = 4758;

}  // namespace

// True means the value may be stored. A blank value passes unless the field is required, and then
// there is no way round the refusal. An address the parser rejects is put to the user, who may
// keep it.
bool MsgWinClient::ValidateAddress(int fieldId, const std::string& value) {
  if (TrimmedString(value.c_str()).empty()) {
    if (!IsRequiredField(fieldId)) return true;
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kMsgBlankField, GetFieldName(fieldId));
    return false;
  }
  ADRSParser parser;
  if (parser.CheckAddresses(value.c_str())) return true;
  // No is the default button, so pressing Enter by habit goes back to the field.
  return ResourceMessageBox(MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION, 0, 0, kMsgInvalidAddress,
                            GetFieldName(fieldId), value.c_str()) == IDYES;
}

// The index alone proves nothing, as the place may have been given to another message. The record
// read there must also carry this message's id as its head.
bool MsgWinClient::HoldsStoredRecord() const {
  OutBoxRec record;
  return view->GetOutBox()->ReadRecord(view->GetIndex(), record) && record.head == view->GetOutBoxId();
}

// Sending now needs the news server for a post and the mail server only for a mail part.
bool MsgWinClient::CheckServersFor(bool hasMailPart) const {
  OutBoxLinks* links = GetOutBoxLinks();
  // With no links object there is nothing to ask, and sending goes ahead.
  if (!links) return true;
  if (!layout.mail && !links->CheckNewsServerSet()) return false;
  // A post without a mail part gets by without the mail server; a mail message, or a post that is
  // also mailed, does not.
  return !(layout.mail || hasMailPart) || links->CheckMailServerSet();
}

// Gathers the controls into fields, checks what must be checked, writes the record and asks for
// the window to close. Any refusal returns with the window still open. Fields set before the
// refusal do no harm, because the next attempt sets them all again from the controls.
void MsgWinClient::Store(StoreMode mode) {
  if (closing) return;
  // The focus may still be in the value edit, so its text has to be taken before the list is read.
  TakeValueEdit();
  // Saving skips the address checks, so an unfinished message can be put away.
  const bool validate = GetIntParam(Setting::MessageValidateAddresses) != 0 && mode != kModeSave;
  bool hasMailPart = false;

  for (const ComposeMainField& field : layout.mainFields) {
    const std::string value = ControlText(field.controlId);
    if (validate && field.isAddress && !ValidateAddress(field.fieldId, value)) {
      FocusDlgItem(HWindow, field.controlId);
      return;
    }
    fields->Set(field.fieldId, value);
    if (field.isMailPart && !value.empty()) hasMailPart = true;
  }

  // Goes by list box rows and not by list entries, because SelectRow needs the row of a refused
  // field. Entries without a row are not touched here.
  const int rows = static_cast<int>(SendDlgItemMessage(HWindow, kFieldList, LB_GETCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    const int i = static_cast<int>(SendDlgItemMessage(HWindow, kFieldList, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
    const ComposeListField& field = list.GetField(i);
    if (validate && field.isAddress && !ValidateAddress(field.fieldId, list.GetValue(i))) {
      // The block has to be visible before the focus can go to the value edit inside it.
      if (!allFields) CmAllFields();
      SelectRow(row);
      FocusDlgItem(HWindow, kValue);
      return;
    }
    list.StoreField(i, *fields);
    if (field.isMailPart && !list.GetValue(i).empty()) hasMailPart = true;
  }

  // Comes after both loops, since either of them may find the mail part that makes the mail server
  // necessary.
  if (mode == kModeSendNow && !CheckServersFor(hasMailPart)) return;
  ApplySignature();
  // A record that is gone from the outbox (or no longer this message's) is not written over:
  // the text becomes a new message instead of being lost with the window.
  if (view->GetOutBoxId() != 0 && !HoldsStoredRecord()) {
    OpenView(0, 0);
    if (onOutBoxIdChanged) onOutBoxIdChanged(0);
  }
  // A failed store leaves closing unset, so the window stays usable and the user can try again.
  if (!view->StoreMessage(layout.mail, hasMailPart, mode, *fields, *text)) return;
  closing = true;
  RequestClose();
}

void MsgWinClient::RequestClose() {
  closing = true;
  auto* frame = dynamic_cast<TMDIChild*>(Parent);
  TMDIClient* mdiClient = frame ? frame->GetMDIClient() : nullptr;
  if (!mdiClient) return;
  // Posted, not sent, so the close command is handled after the form's own running handler has
  // returned.
  mdiClient->PostMessage(WM_COMMAND, kCloseComposer, reinterpret_cast<LPARAM>(frame->GetHandle()));
}

// Brings together the places where edits leave a trace: the changed flag, the body text, the
// signature row and the modify flags of the plain edits.
bool MsgWinClient::IsModified() const {
  if (changed || text->IsModified()) return true;
  if (SendDlgItemMessage(HWindow, kSignature, CB_GETCURSEL, 0, 0) != filledSignatureRow) return true;
  return std::any_of(layout.mainFields.begin(), layout.mainFields.end(), [this](const ComposeMainField& field) {
    // Combos are skipped because EM_GETMODIFY is a message for edit controls; their typing is
    // already in changed.
    return !field.isCombo && SendDlgItemMessage(HWindow, field.controlId, EM_GETMODIFY, 0, 0) != 0;
  });
}

bool MsgWinClient::ConfirmClose() {
  // Once a close has been requested the question is not asked again, and without a window there
  // are no controls to examine.
  if (closing || !HWindow || !IsModified()) return true;
  const std::string caption = Parent ? Parent->GetCaption() : "";
  const std::string question =
      FormatResourceString(GetOutBoxId() == 0 ? kMsgDiscardNew : kMsgDiscardChanges, caption.c_str());
  return ConfirmSetting(Setting::ConfirmDeleteOpenMessage, question.c_str());
}

void MsgWinClient::CmCancel() {
  // The qualified call runs the base window's check directly instead of an override.
  if (closing || !TWindow::CanClose() || !ConfirmClose()) return;
  RequestClose();
}
