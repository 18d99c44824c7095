/*
 * Runs the compose form: it copies the message's fields into the controls, keeps the controls and
 * the field list in step while the user works, and answers the menu commands. SetupWindow does the
 * filling under guard, which makes EvValueChange and EvEmailToChange ignore the program's own
 * writes. Text typed in the value edit stays there until TakeValueEdit moves it into list, on loss
 * of focus or when the message is stored. selectedRow and shownField describe the same entry, one
 * as a list box row and the other as an index into list, so they have to change together. The
 * signature combo is read back when storing, by ApplySignature.
 */
#include "compose/msg_win_client.h"

#include <functional>

#include "compose/msg_edit.h"
#include "compose/spell/spell_dlg.h"
#include "foundation/resource_string.h"
#include "foundation/set_n.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/trimmed_string.h"
#include "platform/framework/application.h"
#include "platform/framework/command_enabler.h"
#include "platform/framework/module.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_menu.h"
#include "store/field_list_tab_stops.h"
#include "store/message_group_props.h"
#include "store/out_box_view.h"
#include "store/signature_table.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/f_edit.h"
#include "toolkit/file_dialogs.h"
#include "toolkit/file_dlg_data.h"

using namespace ComposeCtl;

namespace {

constexpr int kAccelerators = 20588;
constexpr int kBody = 130;
constexpr int kWordWrap = 4333;
constexpr int kFixedFont = 4334;
constexpr int kSpelling = 4408;
constexpr UINT kMsgDefaultSignature = 4595;
constexpr UINT kMsgNoDefaultSignature = 4596;
constexpr UINT kMsgNoSubject = 4597;
constexpr UINT kMsgValueFor = 4598;
constexpr UINT kMsgNoSignature = 4540;
constexpr UINT kAttachFilter = 4552;
constexpr int kAttachDialog = 4437;
// Each field takes at most this many characters.
constexpr int kFieldLimit = 1022;

// Signature entries by what choosing them stores.
constexpr LPARAM kSignatureDefault = 0;
// Stores the field as an empty string. That is not the same as removing it, since an absent field
// means the group's default.
constexpr LPARAM kSignatureNone = 1;
// Shared by every entry from the signature table; ApplySignature tells them apart by reading the
// row's text.
constexpr LPARAM kSignatureNamed = 2;

}  // namespace

// Both destination edits lead to one handler, because the layout names the one that counts in
// destinationId. IDOK goes to an empty handler and so does not end the form, while IDCANCEL takes
// the same path as the Cancel button, with its question.
DEFINE_RESPONSE_TABLE(MsgWinClient, FDialog,
    Response::Command<&MsgWinClient::CmSendNow>(kSendNow),
    Response::Command<&MsgWinClient::CmSendLater>(kSendLater),
    Response::Command<&MsgWinClient::CmSave>(kSave),
    Response::Command<&MsgWinClient::CmAllFields>(kAllFields),
    Response::Command<&MsgWinClient::CmCancel>(kCancel),
    Response::Command<&MsgWinClient::CmCancel>(IDCANCEL),
    Response::Command<&MsgWinClient::CmOk>(IDOK),
    Response::Command<&MsgWinClient::CmAttachment>(kAttachmentBrowse),
    Response::Command<&MsgWinClient::CmUseDefault>(kUseDefault),
    Response::Command<&MsgWinClient::CmWordWrap>(kWordWrap),
    Response::CommandEnable<&MsgWinClient::CeWordWrap>(kWordWrap),
    Response::Command<&MsgWinClient::CmFixedFont>(kFixedFont),
    Response::CommandEnable<&MsgWinClient::CeFixedFont>(kFixedFont),
    Response::Command<&MsgWinClient::CmSpelling>(kSpelling),
    Response::CommandEnable<&MsgWinClient::CeSpelling>(kSpelling),
    Response::ChildNotify<&MsgWinClient::EvSubjectChange>(kSubject, EN_CHANGE),
    Response::ChildNotify<&MsgWinClient::EvDestinationChange>(kNewsgroups, EN_CHANGE),
    Response::ChildNotify<&MsgWinClient::EvDestinationChange>(kMailTo, EN_CHANGE),
    Response::ChildNotify<&MsgWinClient::EvValueChange>(kValue, EN_CHANGE),
    Response::ChildNotify<&MsgWinClient::EvValueKillFocus>(kValue, EN_KILLFOCUS),
    Response::ChildNotify<&MsgWinClient::EvFieldSelChange>(kFieldList, LBN_SELCHANGE),
    Response::ChildNotify<&MsgWinClient::EvEmailToChange>(kEmailTo, CBN_EDITCHANGE),
    Response::Message<&MsgWinClient::EvSize>(WM_SIZE),
    Response::Message<&MsgWinClient::EvSettingsChanged>(WM_SETTINGS_CHANGED))

namespace {

// The message's view of the outbox, which also reports when its record moves to another id
// (a compaction gives every record a new place) or goes (id 0).
class MsgWinView : public MsgView {
 public:
  MsgWinView(DocMgr& manager, DWORD outboxId, LONG index, std::function<void(DWORD)> moved)
      : MsgView(manager, outboxId, index), moved(std::move(moved)) {}

  // The id and index are read before the base class handles the notification and compared
  // afterwards. For example, a record moving from id 40 to 52 reports 52, and one whose index
  // drops from 3 to -1 reports 0.
  void Notify(WORD code, WORD detail, LPARAM value) override {
    const DWORD before = GetOutBoxId();
    // Without this, a view that had no index to begin with would report a loss at every
    // notification.
    const bool held = GetIndex() >= 0;
    MsgView::Notify(code, detail, value);
    // Calling an empty std::function throws, so a view without a listener stops here.
    if (!moved) return;
    // A deleted record's place may go to another message, which must not look open.
    if (held && GetIndex() < 0) {
      moved(0);
    } else if (GetOutBoxId() != before) {
      moved(GetOutBoxId());
    }
  }

 private:
  std::function<void(DWORD)> moved;
};

}  // namespace

// Members are initialised in the order the class declares them, and list is built from layout and
// props, so those two must stay declared before it.
MsgWinClient::MsgWinClient(TWindow* parent, DocMgr& documents, DWORD outboxId, LONG outboxIndex, bool mail,
                           Ptr<MsgFields> fields, Ptr<TextBuf> text)
    : FDialog(parent, ComposeLayout::For(mail).templateId),
      layout(ComposeLayout::For(mail)),
      documents(documents),
      fields(fields),
      text(text),
      valueEdit(new FEdit(this, kValue, false, false, kFieldLimit + 1)),
      allFields(GetIntParam(Setting::MessageAllFields) != 0),
      wordWrap(GetIntParam(Setting::MessageWordWrap) != 0),
      fixedFont(GetIntParam(Setting::MessageUseFixedFont) != 0),
      props(GetMessageGroupProps(*fields, &documents)),
      list(layout, *fields, props, GetIntParam(Setting::MessageShowAllFields) != 0) {
  // Made in the body because editor is declared before wordWrap, fixedFont and props; in the
  // initialiser list it would read them before they had values.
  editor = new MsgEdit(this, kBody, wordWrap, fixedFont, props.GetSpellLanguage());
  // Unlike a dialog, the form is made with its frame.
  AutoCreate = true;
  OpenView(outboxId, outboxIndex);
}

// Defined here because the header only declares MsgView, and the unique_ptr needs the complete
// class to delete it.
MsgWinClient::~MsgWinClient() = default;

// Also replaces the current view: Store calls it with zeros to turn a message whose record is gone
// into a new one.
void MsgWinClient::OpenView(DWORD outboxId, LONG outboxIndex) {
  // onOutBoxIdChanged is looked up at each call, so it may be set or replaced after the view was
  // opened. Capturing this is sound because the form owns the view.
  view = std::make_unique<MsgWinView>(documents, outboxId, outboxIndex, [this](DWORD id) {
    if (onOutBoxIdChanged) onOutBoxIdChanged(id);
  });
}

DWORD MsgWinClient::GetOutBoxId() const { return view->GetOutBoxId(); }
LONG MsgWinClient::GetOutBoxIndex() const { return view->GetIndex(); }

std::string MsgWinClient::ControlText(int id) const { return GetDlgItemString(HWindow, id); }

void MsgWinClient::SetupWindow() {
  // A form inside its frame: neither centred nor captioned as a dialog.
  TDialog::SetupWindow();
  // Covers the three fill steps, so that writing the controls does not set changed or clear a Use
  // Default flag.
  guard = true;
  FillMainFields();
  FillFieldList();
  FillSignatures();
  guard = false;
  editor->SetTextBuf(text);
  // This and the next call read the subject and destination controls, so they must follow the
  // filling.
  UpdateCaption();
  UpdateSendButtons();
  // Has to come after the text is handed to the editor: IsModified reads this flag, and a freshly
  // opened message must not count as edited.
  text->SetModified(false);
  Arrange();
}

bool MsgWinClient::EvInitDialog(HWND focus) {
  TDialog::EvInitDialog(focus);
  SetInitialFocus();
  // False tells the dialog manager that the focus is already set; true would let it move the focus
  // to its own default control.
  return false;
}

void MsgWinClient::FillMainFields() {
  for (const ComposeMainField& field : layout.mainFields) {
    // A fresh string for each field, so a field the message lacks shows as empty instead of
    // repeating the one before.
    std::string value;
    fields->Get(field.fieldId, value);
    HWND control = GetDlgItem(HWindow, field.controlId);
    // The two kinds report edits differently. Plain edits have a modify flag, cleared here and
    // read by IsModified; the combo's typing is recorded in changed by EvEmailToChange.
    if (field.isCombo) {
      ::SendMessage(control, CB_LIMITTEXT, kFieldLimit, 0);
      std::string author;
      if (fields->Get(kFieldXCCAuthorTo, author))
        ::SendMessage(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(author.c_str()));
      ::SetWindowText(control, value.c_str());
    } else {
      ::SendMessage(control, EM_LIMITTEXT, kFieldLimit, 0);
      ::SetWindowText(control, value.c_str());
      ::SendMessage(control, EM_SETMODIFY, FALSE, 0);
    }
  }
}

// Rows and list entries are numbered differently because unlisted entries get no row, so each row
// carries its entry's index as item data. If entry 1 is unlisted, for example, the entry added
// after entry 0 is 2, and 2 is what its row holds.
void MsgWinClient::FillFieldList() {
  HWND listBox = GetDlgItem(HWindow, kFieldList);
  SetFieldListTabStops(listBox);
  for (int i = 0; i < list.GetCount(); ++i) {
    if (!list.IsListed(i)) continue;
    const std::string row = list.GetRowText(i);
    // The list box reports where it put the row; the item data must go there, whatever order the
    // box keeps.
    const LRESULT at = ::SendMessage(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    ::SendMessage(listBox, LB_SETITEMDATA, static_cast<WPARAM>(at), i);
  }
  const bool any = ::SendMessage(listBox, LB_GETCOUNT, 0, 0) > 0;
  selectedRow = any ? 0 : -1;
  ::SendMessage(listBox, LB_SETCURSEL, any ? 0 : static_cast<WPARAM>(-1), 0);
  // With no rows, entry 0 is shown in the value edit although nothing is selected. selectedRow is
  // then -1, which makes RewriteRow do nothing.
  shownField = any ? static_cast<int>(::SendMessage(listBox, LB_GETITEMDATA, 0, 0)) : 0;
  ShowListField();
}

void MsgWinClient::ShowListField() {
  SetDlgItemString(HWindow, kValueLabel, FormatResourceString(kMsgValueFor, list.GetName(shownField)));
  // Saved and restored rather than simply cleared, because SetupWindow gets here with guard
  // already set and still has the signatures to fill.
  const bool wasGuarded = guard;
  guard = true;
  valueEdit->SetText(list.GetValue(shownField).c_str());
  guard = wasGuarded;
  CheckDlgItem(HWindow, kUseDefault, list.GetUseDefault(shownField));
}

// A list box cannot change the text of a row, so the row is deleted and inserted again at the same
// place. Deleting loses its item data and the selection, so both are put back. Redrawing is off
// meanwhile to avoid flicker. Setting the selection by message sends no LBN_SELCHANGE, so this
// does not come back through EvFieldSelChange.
void MsgWinClient::RewriteRow() {
  if (selectedRow < 0) return;
  HWND listBox = GetDlgItem(HWindow, kFieldList);
  ::SendMessage(listBox, WM_SETREDRAW, FALSE, 0);
  ::SendMessage(listBox, LB_DELETESTRING, static_cast<WPARAM>(selectedRow), 0);
  const std::string row = list.GetRowText(shownField);
  ::SendMessage(listBox, LB_INSERTSTRING, static_cast<WPARAM>(selectedRow), reinterpret_cast<LPARAM>(row.c_str()));
  ::SendMessage(listBox, LB_SETITEMDATA, static_cast<WPARAM>(selectedRow), shownField);
  ::SendMessage(listBox, LB_SETCURSEL, static_cast<WPARAM>(selectedRow), 0);
  ::SendMessage(listBox, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(listBox, nullptr, TRUE);
}

// Overwrites the value edit, so typed text must already be in list. A click on the list box first
// takes the focus from the edit, which runs EvValueKillFocus, and Store calls TakeValueEdit
// itself.
void MsgWinClient::SelectRow(int row) {
  HWND listBox = GetDlgItem(HWindow, kFieldList);
  ::SendMessage(listBox, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  selectedRow = row;
  shownField = static_cast<int>(::SendMessage(listBox, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
  ShowListField();
}

// Offers the group's default, the named signatures and "none", then selects the row that matches
// the message. The item data says what kind of entry a row is, so ApplySignature need not compare
// the texts of the default and "none" entries.
void MsgWinClient::FillSignatures() {
  HWND combo = GetDlgItem(HWindow, kSignature);
  auto add = [combo](const std::string& entry, LPARAM data) {
    const LRESULT at = ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    ::SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
  };
  const std::string defaultName = props.GetSignature();
  const std::string defaultEntry = defaultName.empty() ? ResourceString(kMsgNoDefaultSignature)
                                                       : FormatResourceString(kMsgDefaultSignature, defaultName.c_str());
  add(defaultEntry, kSignatureDefault);
  SignatureTable table;
  for (SignatureTableIter it(table); it.IsValid(); it.Next()) add(it.GetName(), kSignatureNamed);
  add(ResourceString(kMsgNoSignature), kSignatureNone);

  std::string wanted;
  // An absent field stands for the default, so the default entry's own text is searched for.
  if (!fields->Get(kFieldXSignature, wanted)) wanted = defaultEntry;
  const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
  int chosen = -1;
  int none = -1;
  for (int row = 0; row < count; ++row) {
    const std::string entry = ComboEntry(row);
    // Case is ignored and the first match wins.
    if (chosen < 0 && lstrcmpi(entry.c_str(), wanted.c_str()) == 0) chosen = row;
    if (::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(row), 0) == kSignatureNone) none = row;
  }
  // Reached when the field is present but empty, or names a signature that is not in the table:
  // the "none" row is selected.
  if (chosen < 0) chosen = none;
  ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
  // IsModified compares the current selection with this row, so going back to the first choice
  // counts as no change.
  filledSignatureRow = chosen;
}

std::string MsgWinClient::ComboEntry(int row) const {
  HWND combo = GetDlgItem(HWindow, kSignature);
  // CB_ERR is negative, so a row that does not exist gives an empty string, just as an empty entry
  // does.
  const LRESULT length = ::SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(row), 0);
  if (length <= 0) return std::string();
  // The combo writes a terminating null as well: a text of 4 characters needs a buffer of 5, which
  // is cut back to 4 afterwards.
  std::string entry(static_cast<std::size_t>(length) + 1, '\0');
  ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(entry.data()));
  entry.resize(static_cast<std::size_t>(length));
  return entry;
}

// Writes the three forms that FillSignatures reads back: field absent for the default, empty for
// none, and the name otherwise.
void MsgWinClient::ApplySignature() {
  HWND combo = GetDlgItem(HWindow, kSignature);
  const int row = static_cast<int>(::SendMessage(combo, CB_GETCURSEL, 0, 0));
  // Without a selection there is no item data to ask for, so the message falls back to the group's
  // default.
  switch (row < 0 ? kSignatureDefault : ::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(row), 0)) {
    case kSignatureNone:
      fields->Set(kFieldXSignature, std::string());
      break;
    case kSignatureNamed:
      fields->Set(kFieldXSignature, ComboEntry(row));
      break;
    default:
      // The group's default signature applies when the message is sent.
      fields->Remove(kFieldXSignature);
      break;
  }
}

// Puts the caret in the first thing still to be filled in: destination, then subject, then body. A
// field holding nothing but blanks counts as empty.
void MsgWinClient::SetInitialFocus() {
  if (TrimmedString(ControlText(layout.destinationId).c_str()).empty()) {
    FocusDlgItem(HWindow, layout.destinationId);
  } else if (TrimmedString(ControlText(kSubject).c_str()).empty()) {
    FocusDlgItem(HWindow, kSubject);
  } else {
    FocusBody();
  }
}

void MsgWinClient::FocusBody() { FocusControl(HWindow, editor->GetHandle()); }

// ConfirmClose quotes this caption in its question, so it has to follow the subject as it is
// typed.
void MsgWinClient::UpdateCaption() {
  const std::string subject = ControlText(kSubject);
  const std::string caption = subject.empty() ? ResourceString(kMsgNoSubject) : subject;
  if (Parent) Parent->SetCaption(caption.c_str());
}

void MsgWinClient::UpdateSendButtons() {
  // Blanks alone are no destination. Save is left enabled, so an unaddressed message can still be
  // kept.
  const bool addressed = !TrimmedString(ControlText(layout.destinationId).c_str()).empty();
  EnableDlgItem(HWindow, kSendNow, addressed);
  EnableDlgItem(HWindow, kSendLater, addressed);
}

bool MsgWinClient::PreProcessMsg(MSG& msg) {
  // The window's keys are the main frame's commands, offered from the focus upward.
  if (!accelerators) {
    TModule* module = GetModule();
    accelerators = ::LoadAccelerators(module ? module->GetInstance() : nullptr, MAKEINTRESOURCE(kAccelerators));
  }
  TApplication* app = GetApplication();
  TWindow* main = app ? app->GetMainWindow() : nullptr;
  // Commands go to the main window when it exists, otherwise to the frame, and to the form itself
  // as the last choice.
  HWND target = main && main->GetHandle() ? main->GetHandle() : (Parent ? Parent->GetHandle() : HWindow);
  // A translated key has already been sent as a command, so it must not reach the dialog handling
  // below as well.
  if (accelerators && ::TranslateAccelerator(target, accelerators, &msg)) return true;
  return FDialog::PreProcessMsg(msg);
}

// Also called by Store, to reveal the field block when a field hidden in it is refused.
void MsgWinClient::CmAllFields() {
  allFields = !allFields;
  // The constructor reads this setting, so the next compose window opens in the same state.
  SetIntParam(Setting::MessageAllFields, allFields ? 1 : 0);
  Arrange();
}

void MsgWinClient::CmAttachment() {
  const std::string current = ControlText(kAttachment);
  FileDlgData data(kOpenDialogFlags, kAttachFilter, Setting::DirectoriesAttachments, current.c_str());
  FFileOpenDialog dialog(this, kAttachDialog, data);
  // Cancelling leaves the attachment and the changed flag as they were.
  if (dialog.Execute() != IDOK) return;
  data.Save();
  SetDlgItemString(HWindow, kAttachment, data.GetFileName());
  // Text set by the program does not raise an edit's modify flag, so IsModified would miss the new
  // attachment without this.
  changed = true;
}

void MsgWinClient::CmUseDefault() {
  const bool on = IsDlgItemChecked(HWindow, kUseDefault);
  list.SetUseDefault(shownField, on);
  if (on) {
    // Without guard, writing the default text would run EvValueChange, which would clear the flag
    // that was just set.
    guard = true;
    valueEdit->SetText(list.GetDefault(shownField).c_str());
    guard = false;
  }
  // Runs for both states. When the box is cleared, the text still in the edit becomes the field's
  // own value.
  TakeValueEdit();
}

// Store needs this too, because an accelerator key can start a command while the focus, and the
// newest text, is still in the value edit.
void MsgWinClient::TakeValueEdit() {
  list.SetValue(shownField, valueEdit->GetText());
  RewriteRow();
}

void MsgWinClient::EvValueChange() {
  if (guard) return;
  changed = true;
  // Typing anything makes the value the user's own, even if it ends up equal to the default.
  list.SetUseDefault(shownField, false);
  // True at the first keystroke after the default was in use, so the row is rewritten once and not
  // for each character. The typed text itself reaches the row through TakeValueEdit.
  if (IsDlgItemChecked(HWindow, kUseDefault)) {
    RewriteRow();
    CheckDlgItem(HWindow, kUseDefault, false);
  }
}

void MsgWinClient::EvValueKillFocus() { TakeValueEdit(); }

void MsgWinClient::EvFieldSelChange() {
  const int row = static_cast<int>(SendDlgItemMessage(HWindow, kFieldList, LB_GETCURSEL, 0, 0));
  // Negative means no selection. Choosing the current row again must not reload the edit.
  if (row < 0 || row == selectedRow) return;
  SelectRow(row);
}

void MsgWinClient::EvEmailToChange() {
  if (!guard) changed = true;
}

void MsgWinClient::EvSubjectChange() { UpdateCaption(); }

void MsgWinClient::EvDestinationChange() { UpdateSendButtons(); }

void MsgWinClient::CmWordWrap() {
  wordWrap = !wordWrap;
  SetIntParam(Setting::MessageWordWrap, wordWrap ? 1 : 0);
  editor->SetWordWrap(wordWrap);
}

void MsgWinClient::CeWordWrap(TCommandEnabler& enabler) { enabler.SetCheck(wordWrap ? 1 : 0); }

void MsgWinClient::CmFixedFont() {
  fixedFont = !fixedFont;
  SetIntParam(Setting::MessageUseFixedFont, fixedFont ? 1 : 0);
  ApplyAppearance();
}

void MsgWinClient::CeFixedFont(TCommandEnabler& enabler) { enabler.SetCheck(fixedFont ? 1 : 0); }

void MsgWinClient::CmSpelling() {
  // A failed start keeps the flag, so the next try still begins a new check.
  StartSpellCheck(editor, firstSpellCheck);
  firstSpellCheck = false;
}

// Keeps a second check from being started on this editor while its spelling dialog is open.
void MsgWinClient::CeSpelling(TCommandEnabler& enabler) { enabler.Enable(!IsSpellDlgOpenFor(editor)); }

void MsgWinClient::ApplyAppearance() { editor->ApplyAppearance(fixedFont); }

// The message carries a pointer to the set of changed setting ids. Only settings that affect the
// look of the body matter here, and the first hit ends the loop, so several changes at once
// restyle the editor once.
LRESULT MsgWinClient::EvSettingsChanged(WPARAM, LPARAM lParam) {
  const SetN& changedIds = *reinterpret_cast<const SetN*>(lParam);
  for (int id : {Setting::ArticleVariableFont, Setting::ArticleFixedFont, Setting::MessageLineLength,
                 Setting::ArticleTabSpacing, Setting::MessageUseFixedFont, Setting::ColorsArticleNormalColor,
                 Setting::ColorsArticleQuotedColor, Setting::ArticleQuotedTextMarkers}) {
    if (changedIds.Test(static_cast<std::uint32_t>(id))) {
      ApplyAppearance();
      break;
    }
  }
  return 0;
}
