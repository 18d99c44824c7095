// The modeless Spelling dialog: walks a compose window's body editor word by word, stops at
// each word the current language rejects or that repeats the one before, and lets the user
// ignore, change, delete, add or ask for suggestions. At most one exists at a time; it ends by
// posting WM_SPELL_DONE to the main window, whose handler calls EndSpellCheck.
#pragma once

#include <string>

#include "platform/win/windows.h"
#include "toolkit/f_dialog.h"

class BigEdit;
class TListBox;

// wParam: 1 the check ran to its end, 2 cancelled or its editor gone; lParam: the editor when
// a selection was checked, else 0.
constexpr UINT WM_SPELL_DONE = WM_USER + 19;

class TSpellDlg : public FDialog {
 public:
  // Starts spell mode in the editor and finds the first problem; the window is made only
  // when there is one (Open).
  TSpellDlg(BigEdit* editor, bool wholeText);
  ~TSpellDlg() override;

  // The dialog on the editor, shown when a problem was found.
  static TSpellDlg* Open(BigEdit* editor, bool wholeText);
  static TSpellDlg* GetOpen();

  BigEdit* GetEditor() const { return editor; }
  bool IsActiveFlag() const { return active; }

  void SetupWindow() override;
  bool EvInitDialog(HWND focus) override;
  // Results 1 and 2 post WM_SPELL_DONE and leave the window to EndSpellCheck.
  void Destroy(int result = IDCANCEL) override;

  void Interrupted(BigEdit* edited);
  void EditorClosed(BigEdit* closed);

 private:
  enum CheckState { kNone = 0, kMisspelled = 1, kReplaced = 2, kReplacement = 4, kRepeated = 128 };

  void FindNextProblem();
  // Past the current word; ends the check (false) after the last one.
  bool MoveToNextWord();
  void ShowProblem();
  void FillSuggestions(const std::string& text);
  void Next();
  bool Apply();
  void End(int result);
  void UpdateCaption();
  void SetChangeTo(const std::string& text);
  void SetDefault(int id);
  void SetDeleteLabels(bool deleteLabels);
  void EnableWalkControls(bool enable);
  void Resume();
  std::string ChangeToText() const;

  void CmIgnore();
  void CmIgnoreAll();
  void CmAdd();
  void CmChange();
  void CmChangeAll();
  void CmSuggest();
  void CmOptions();
  void EvChangeToChange();
  void EvSuggestionSelChange();
  void EvWordSetFocus();

  BigEdit* editor;
  char word[31] = {};
  unsigned wordLength = 0;
  char previous[31] = {};
  bool adjacent = false;
  char replacement[31] = {};
  int state = kNone;
  bool selection = false;
  bool deleteLabels = false;
  bool interrupted = false;
  bool active = false;
  bool ended = false;
  // The dialog itself is writing the Change To box.
  bool writingChangeTo = false;
  int defaultId = 105;
  TListBox* suggestions = nullptr;

  DECLARE_RESPONSE_TABLE(TSpellDlg);
};

// The entry points of the compose window, the editor and the application.
// Ends an open check, makes the editor's language current and opens the dialog; throws XError
// when the language's dictionaries cannot be opened.
void StartSpellCheck(BigEdit* editor, bool newCheck);
bool IsSpellDlgOpenFor(BigEdit* editor);
bool IsSpellDlgActiveFor(BigEdit* editor);
void NotifySpellInterrupted(BigEdit* editor);
void NotifySpellEditorClosed(BigEdit* editor);
// Destroys the dialog; after a whole check offers the rest of a checked selection, or says
// that the check is complete.
void EndSpellCheck(int reason, BigEdit* editor);
