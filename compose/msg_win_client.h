// The form of a compose window: the header fields, the field list with its value edit and
// Use Default box, the signature choice, the attached file, the body editor, and the buttons
// that store the message into the outbox.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "compose/compose_field_list.h"
#include "compose/compose_layout.h"
#include "foundation/ptr.h"
#include "foundation/text_buf.h"
#include "store/def_group_props.h"
#include "store/msg_fields.h"
#include "toolkit/f_dialog.h"

class DocMgr;
class FEdit;
class MsgEdit;
class MsgView;

class MsgWinClient : public FDialog {
 public:
  // How a message is stored.
  enum StoreMode { kModeSendNow = 0, kModeSendLater = 1, kModeSave = 2 };

  MsgWinClient(TWindow* parent, DocMgr& documents, DWORD outboxId, LONG outboxIndex, bool mail, Ptr<MsgFields> fields,
               Ptr<TextBuf> text);
  ~MsgWinClient() override;

  const ComposeLayout& GetLayout() const { return layout; }
  TextBuf& GetText() const { return *text; }
  MsgEdit& GetEditor() const { return *editor; }
  DWORD GetOutBoxId() const;
  LONG GetOutBoxIndex() const;
  bool IsAllFields() const { return allFields; }
  // Where the body editor goes for a client of that size, in the form's coordinates.
  TRect GetBodyRect(int width, int height) const;
  // Whether closing would lose anything the user did.
  bool IsModified() const;
  // The discard question when modified; true when the window may go.
  bool ConfirmClose();

  // Told the new id when the stored message moves in the outbox.
  std::function<void(DWORD)> onOutBoxIdChanged;

  void SetupWindow() override;
  bool EvInitDialog(HWND focus) override;
  bool PreProcessMsg(MSG& msg) override;

 private:
  void OpenView(DWORD outboxId, LONG outboxIndex);
  // Filling and the field list.
  void FillMainFields();
  void FillFieldList();
  void FillSignatures();
  void ShowListField();
  void RewriteRow();
  void SelectRow(int row);
  std::string ComboEntry(int row) const;
  void ApplySignature();
  void SetInitialFocus();
  void FocusBody();
  void ApplyAppearance();
  void UpdateCaption();
  void UpdateSendButtons();
  std::string ControlText(int id) const;

  // Arranging and resizing by the geometry markers.
  void Arrange();
  void Resize(int width, int height);
  void PlaceBody(int width, int height);
  TRect Marker() const;

  // Storing.
  void Store(StoreMode mode);
  bool ValidateAddress(int fieldId, const std::string& text);
  void TakeValueEdit();
  bool HoldsStoredRecord() const;
  bool CheckServersFor(bool hasMailPart) const;
  void RequestClose();

  void CmSendNow() { Store(kModeSendNow); }
  void CmSendLater() { Store(kModeSendLater); }
  void CmSave() { Store(kModeSave); }
  void CmAllFields();
  void CmCancel();
  void CmOk() {}
  void CmAttachment();
  void CmUseDefault();
  void CmWordWrap();
  void CeWordWrap(TCommandEnabler& enabler);
  void CmFixedFont();
  void CeFixedFont(TCommandEnabler& enabler);
  void CmSpelling();
  void CeSpelling(TCommandEnabler& enabler);
  void EvSubjectChange();
  void EvDestinationChange();
  void EvValueChange();
  void EvValueKillFocus();
  void EvFieldSelChange();
  void EvEmailToChange();
  void EvSize(WPARAM wParam, LPARAM lParam);
  LRESULT EvSettingsChanged(WPARAM wParam, LPARAM lParam);

  const ComposeLayout& layout;
  std::unique_ptr<MsgView> view;
  DocMgr& documents;
  Ptr<MsgFields> fields;
  Ptr<TextBuf> text;
  FEdit* valueEdit;
  MsgEdit* editor;
  HACCEL accelerators = nullptr;
  bool allFields;
  bool wordWrap;
  bool fixedFont;
  bool changed = false;  // by the e-mail copy, the attachment button or the value edit
  DefGroupProps props;
  ComposeFieldList list;
  int selectedRow = -1;
  int shownField = 0;  // the list field that the value edit shows
  bool guard = false;  // the program itself is writing the controls
  int filledSignatureRow = -1;
  // Set once the window has asked to be closed: nothing more is stored or asked.
  bool closing = false;
  // Set until the first spell check of this message, which forgets the change-all pairs.
  bool firstSpellCheck = true;

  DECLARE_RESPONSE_TABLE(MsgWinClient);
};
