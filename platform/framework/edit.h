// The framework's edit control: selection, the modified flag, lines, the clipboard and a
// validator that judges each typed character and the whole text when the dialog closes.
#pragma once

#include <memory>

#include "platform/framework/static.h"
#include "platform/framework/validator.h"

class TEdit : public TStatic {
 public:
  TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, UINT textLimit = 0,
        bool multiline = false, TModule* module = nullptr);
  TEdit(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);
  ~TEdit() override;

  const char* GetClassName() override;
  // Limits the control to TextLimit - 1 bytes.
  void SetupWindow() override;
  // With a validator, refuses to close while the validator refuses the text (the focus goes to
  // the control).
  bool CanClose() override;

  void GetSelection(UINT& start, UINT& end) const;
  void SetSelection(UINT start, UINT end) const;
  // Replaces the selection.
  void Insert(const char* text) const;
  bool IsModified() const;
  void ClearModify() const;
  void SetReadOnly(bool readOnly) const;
  void LimitText(UINT maxChars) const;
  int GetNumLines() const;
  int GetLineIndex(int line) const;
  int GetLineLength(int charIndex) const;
  int GetLineFromPos(int charIndex) const;
  bool CanUndo() const;
  void Undo() const;
  void Cut() const;
  void Copy() const;
  void Paste() const;
  void DeleteSelection() const;

  // Takes the validator (none: nullptr).
  void SetValidator(TValidator* validator);
  TValidator* GetValidator() const { return Validator.get(); }
  // Whether the validator accepts the text; with reportError it shows why not.
  bool IsValid(bool reportError = false);

 protected:
  // A typed character passes the validator before the control takes it.
  void EvChar(WPARAM key, LPARAM data);
  DECLARE_RESPONSE_TABLE(TEdit);

 private:
  std::unique_ptr<TValidator> Validator;
};
