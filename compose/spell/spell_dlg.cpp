/*
 * Walks an editor's text word by word and shows each problem in a modeless dialog. FindNextProblem
 * moves on until a word needs the user, making change-all replacements on its way; ShowProblem
 * fills the controls, and a button handler acts on the word and calls Next. The constructor
 * already runs the first walk, so a check can finish before it has a window. End posts
 * WM_SPELL_DONE and deletes nothing; EndSpellCheck closes the window and deletes the object. The
 * editor reports interruptions and its closing through function pointers, by way of the single
 * openDialog.
 */
#include "compose/spell/spell_dlg.h"

#include <cstring>
#include <memory>

#include "compose/spell/spell_chars.h"
#include "compose/spell/spell_dir.h"
#include "compose/spell/spell_engine.h"
#include "compose/spell/spell_opts_dlg.h"
#include "foundation/app_services.h"
#include "foundation/hour_glass.h"
#include "foundation/message_box.h"
#include "foundation/product.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/list_box.h"
#include "platform/win/text_codec.h"
#include "platform/win/win_position.h"
#include "platform/win/win_sys_params.h"
#include "toolkit/big_edit.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/spell_editor_link.h"

namespace {

constexpr int kTemplate = 20627;
constexpr int kWord = 101;
constexpr int kChangeTo = 102;
constexpr int kSuggestions = 103;
constexpr int kIgnore = 105;
constexpr int kIgnoreAll = 106;
constexpr int kChange = 107;
constexpr int kChangeAll = 108;
constexpr int kAdd = 109;
constexpr int kSuggest = 110;
constexpr int kOptions = 111;
constexpr int kWordLabel = 112;
constexpr int kChangeToLabel = 113;
constexpr int kSuggestionsLabel = 114;

constexpr UINT kMsgStart = 4619;
constexpr UINT kMsgIgnore = 4620;
constexpr UINT kMsgRepeatedWord = 4621;
constexpr UINT kMsgNotInDictionary = 4622;
constexpr UINT kMsgChange = 4623;
constexpr UINT kMsgDelete = 4624;
constexpr UINT kMsgChangeAll = 4625;
constexpr UINT kMsgDeleteAll = 4626;
constexpr UINT kMsgCaption = 4627;
constexpr UINT kMsgClose = 4628;
constexpr UINT kMsgUnknownChange = 4769;
constexpr UINT kMsgSelectionDone = 4770;
constexpr UINT kMsgComplete = 4771;

constexpr int kSuggestionBufferSize = 311;
constexpr int kMaxSuggestions = 10;

// The controls a user's work in the editor disables until Start.
constexpr int kWalkControls[] = {kWord, kChangeTo, kSuggestions, kIgnoreAll, kChange, kChangeAll, kAdd, kSuggest,
                                 kWordLabel, kChangeToLabel, kSuggestionsLabel};

// Set by the constructor and cleared by the destructor; the editor's notices reach the dialog
// through it and are dropped when it is null.
TSpellDlg* openDialog = nullptr;

SpellDirItem* CurrentLanguage() { return SpellDir::Get().GetCurrent(); }

// The lexicons hold Windows-1252 words; a word of UTF-8 text asks them in that form.
std::string LexiconForm(const std::string& word) { return IsUtf8BeyondAscii(word) ? Utf8ToWindows1252(word) : word; }

// A word with a letter that Windows-1252 lacks is in no lexicon and could not be added to one,
// so the walk passes over it.
bool LexiconsCanHold(const std::string& word) {
  // A letter lost in the conversion does not come back, so the round trip then differs from the
  // word.
  return !IsUtf8BeyondAscii(word) || Windows1252ToUtf8(Utf8ToWindows1252(word)) == word;
}

void InstallEditorLink() {
  SpellEditorLink link;
  link.editorClosed = NotifySpellEditorClosed;
  link.interrupted = NotifySpellInterrupted;
  link.isActiveFor = IsSpellDlgActiveFor;
  SetSpellEditorLink(link);
}

}  // namespace

DEFINE_RESPONSE_TABLE(TSpellDlg, FDialog,
    Response::Command<&TSpellDlg::CmIgnore>(kIgnore),
    Response::Command<&TSpellDlg::CmIgnoreAll>(kIgnoreAll),
    Response::Command<&TSpellDlg::CmAdd>(kAdd),
    Response::Command<&TSpellDlg::CmChange>(kChange),
    Response::Command<&TSpellDlg::CmChangeAll>(kChangeAll),
    Response::Command<&TSpellDlg::CmSuggest>(kSuggest),
    Response::Command<&TSpellDlg::CmOptions>(kOptions),
    Response::ChildNotify<&TSpellDlg::EvChangeToChange>(kChangeTo, EN_CHANGE),
    Response::ChildNotify<&TSpellDlg::EvSuggestionSelChange>(kSuggestions, LBN_SELCHANGE),
    Response::ChildNotify<&TSpellDlg::CmChange>(kSuggestions, LBN_DBLCLK),
    Response::ChildNotify<&TSpellDlg::EvWordSetFocus>(kWord, EN_SETFOCUS))

TSpellDlg::TSpellDlg(BigEdit* editor, bool wholeText) : FDialog(GetMainWindow(), kTemplate), editor(editor) {
  openDialog = this;
  InstallEditorLink();
  selection = editor->BeginSpellCheck(!wholeText, wholeText);
  // May end the check at once, with no window yet; Open looks at ended for this reason.
  FindNextProblem();
}

TSpellDlg::~TSpellDlg() {
  if (openDialog == this) openDialog = nullptr;
}

TSpellDlg* TSpellDlg::Open(BigEdit* editor, bool wholeText) {
  auto* dialog = new TSpellDlg(editor, wholeText);
  if (!dialog->ended) {
    // Has to exist before Create, because SetupWindow shows the first problem and uses this list.
    dialog->suggestions = new TListBox(dialog, kSuggestions);
    dialog->Create();
    dialog->Show(SW_SHOW);
  }
  return dialog;
}

TSpellDlg* TSpellDlg::GetOpen() { return openDialog; }

void TSpellDlg::SetupWindow() {
  FDialog::SetupWindow();
  if (editor) {
    TRect zone;
    editor->GetSpellZoneRect(zone);
    const TRect placed = GetWindowRect();
    // The dialog moves only when it overlaps the zone in height. With a zone from 300 to 340, a
    // screen of 600 and a dialog 250 high, 340 + 250 = 590 fits and the top becomes 340; a dialog
    // 300 high does not fit below, and its top becomes 300 - 300 = 0.
    if (placed.top < zone.bottom && zone.top < placed.bottom) {
      const int screenBottom = GetSystemMetrics(SM_CYSCREEN);
      const int top = zone.bottom + placed.Height() <= screenBottom ? zone.bottom : std::max(0, zone.top - placed.Height());
      MoveWindow(placed.MovedTo(placed.left, top), true);
    }
  }
  UpdateCaption();
  ShowProblem();
}

bool TSpellDlg::EvInitDialog(HWND focus) {
  FDialog::EvInitDialog(focus);
  FocusDlgItem(GetHandle(), kChangeTo);
  // False tells Windows that the focus has been set here and is not to be moved.
  return false;
}

void TSpellDlg::Destroy(int result) {
  // 1 is a walk that reached its end and 2 a check broken off, the value of IDCANCEL as well. For
  // both, the window stays until EndSpellCheck, since the call may come from the constructor or
  // from the middle of a handler.
  if (result != 1 && result != 2) {
    FDialog::Destroy(result);
    return;
  }
  ended = true;
  if (TWindow* main = GetMainWindow()) {
    main->PostMessage(WM_SPELL_DONE, static_cast<WPARAM>(result), selection ? reinterpret_cast<LPARAM>(editor) : 0);
  }
}

void TSpellDlg::End(int result) { Destroy(result); }

void TSpellDlg::UpdateCaption() {
  SpellDirItem* language = CurrentLanguage();
  SetCaption(FormatResourceString(kMsgCaption, language ? language->GetDisplayName().c_str() : "").c_str());
}

void TSpellDlg::FindNextProblem() {
  HourGlass hourGlass;
  for (;;) {
    state = kNone;
    const DWORD found = editor->GetSpellWord(word, sizeof word);
    if (!LOWORD(found)) {
      End(1);
      return;
    }
    wordLength = HIWORD(found);
    // A repeat is judged before the lexicons are asked, and previous stays as it is, so once the
    // second copy is ignored a third is caught too.
    if (adjacent && GetIntParam(Setting::SpellingCheckRepeatedWords) && CompareWordsNoCase(previous, word) == 0) {
      state = kRepeated;
    } else {
      const int result = CurrentLanguage() && LexiconsCanHold(word)
                             ? CurrentLanguage()->CheckWord(LexiconForm(word).c_str(), replacement, sizeof replacement)
                             : 0;
      // Misspelled outranks the rest, then comes a change-all replacement; a positive result that
      // is neither is a replacement to suggest.
      if (result > 0) state = (result & spell::kMisspelled) ? kMisspelled : (result & spell::kReplace) ? kReplaced : kReplacement;
      std::strcpy(previous, word);
      adjacent = true;
    }
    if (state == kReplaced) {
      editor->ReplaceSpellWord(wordLength, replacement);
      // previous holds the word as it was before the replacement, so it must not be compared with
      // the next one.
      adjacent = false;
      if (GetHandle()) SetDlgItemResString(GetHandle(), IDCANCEL, kMsgClose);
    } else if (state != kNone) {
      return;
    }
    // False means that End has run and ended is set, which callers test before showing anything.
    if (!MoveToNextWord()) return;
  }
}

bool TSpellDlg::MoveToNextWord() {
  bool separated = false;
  if (!editor->NextSpellWord(separated)) {
    End(1);
    return false;
  }
  if (separated) adjacent = false;
  return true;
}

void TSpellDlg::ShowProblem() {
  if (!GetHandle()) return;
  suggestions->ClearList();
  SetDlgItemString(GetHandle(), kWord, word);
  // While this is set, IsSpellDlgActiveFor tells the editor yes even if another window is the
  // active one.
  active = true;
  editor->SelectSpellWord(wordLength);
  active = false;
  const bool repeated = state == kRepeated;
  const bool alwaysSuggest = GetIntParam(Setting::SpellingAlwaysSuggest) != 0;
  if (state == kMisspelled) {
    if (alwaysSuggest) {
      FillSuggestions(word);
    } else {
      // With the word itself in the box, Change stays disabled until the text is edited.
      SetChangeTo(word);
    }
  } else {
    // An empty text turns Change into Delete, which for a repeated word removes the second copy.
    SetChangeTo(state == kReplacement ? replacement : "");
  }
  SetDlgItemResString(GetHandle(), kWordLabel, repeated ? kMsgRepeatedWord : kMsgNotInDictionary);
  SetDeleteLabels(repeated);
  // Comes after the Change To text is filled in, because filling it can make Change the default.
  SetDefault(kIgnore);
  EnableDlgItem(GetHandle(), kIgnoreAll, !repeated);
  EnableDlgItem(GetHandle(), kChangeAll, !repeated);
  EnableDlgItem(GetHandle(), kAdd, !repeated);
  EnableDlgItem(GetHandle(), kSuggest, !alwaysSuggest || repeated);
}

void TSpellDlg::FillSuggestions(const std::string& text) {
  suggestions->ClearList();
  char buffer[kSuggestionBufferSize];
  std::int16_t scores[kMaxSuggestions];
  if (CurrentLanguage() && CurrentLanguage()->Suggest(LexiconForm(text).c_str(), buffer, sizeof buffer, scores)) {
    for (const char* p = buffer; *p; p += std::strlen(p) + 1) suggestions->AddString(p);
    suggestions->SetSelIndex(0);
    SetChangeTo(*buffer ? buffer : "");
  }
  FocusDlgItem(GetHandle(), kChangeTo);
  SetDefault(kChange);
}

std::string TSpellDlg::ChangeToText() const { return GetDlgItemString(GetHandle(), kChangeTo); }

void TSpellDlg::SetChangeTo(const std::string& text) {
  writingChangeTo = true;
  SetDlgItemString(GetHandle(), kChangeTo, text);
  writingChangeTo = false;
  // A box whose text did not change sends no notice; its buttons follow it all the same.
  EvChangeToChange();
}

void TSpellDlg::SetDefault(int id) {
  defaultId = id;
  SetDefaultButton(GetHandle(), id);
}

void TSpellDlg::SetDeleteLabels(bool deleting) {
  // deleteLabels has to match what the buttons show, or this shortcut would leave a wrong label
  // standing.
  if (deleting == deleteLabels) return;
  deleteLabels = deleting;
  SetDlgItemResString(GetHandle(), kChange, deleting ? kMsgDelete : kMsgChange);
  SetDlgItemResString(GetHandle(), kChangeAll, deleting ? kMsgDeleteAll : kMsgChangeAll);
}

void TSpellDlg::EvChangeToChange() {
  if (!GetHandle() || interrupted) return;
  const std::string text = ChangeToText();
  const bool differs = text != word;
  // Change is about to be disabled, so the default button moves back to Ignore.
  if (!differs && (defaultId == kChange || defaultId == kChangeAll)) SetDefault(kIgnore);
  EnableDlgItem(GetHandle(), kChange, differs);
  EnableDlgItem(GetHandle(), kChangeAll, differs && state != kRepeated);
  SetDeleteLabels(text.empty());
  if (differs && !writingChangeTo && defaultId == kIgnore) SetDefault(kChange);
  EnableDlgItem(GetHandle(), kSuggest, !text.empty() && suggestions->FindExactString(text.c_str()) < 0);
}

void TSpellDlg::EvSuggestionSelChange() {
  const int index = suggestions->GetSelIndex();
  if (index < 0) return;
  writingChangeTo = true;
  SetDlgItemString(GetHandle(), kChangeTo, suggestions->GetString(index));
  writingChangeTo = false;
  SetDefault(kChange);
}

// The word box hands the focus on, so the word is not edited there; entering it restores the
// original in Change To.
void TSpellDlg::EvWordSetFocus() {
  SetChangeTo(word);
  FocusDlgItem(GetHandle(), kChangeTo);
}

void TSpellDlg::EnableWalkControls(bool enable) {
  for (int id : kWalkControls) EnableDlgItem(GetHandle(), id, enable);
}

void TSpellDlg::Interrupted(BigEdit* edited) {
  if (edited != editor || interrupted || ended) return;
  interrupted = true;
  if (!GetHandle()) return;
  // Ignore becomes the Start button; Options is not in kWalkControls and stays usable.
  SetDefault(kIgnore);
  SetDlgItemResString(GetHandle(), kIgnore, kMsgStart);
  EnableWalkControls(false);
}

void TSpellDlg::EditorClosed(BigEdit* closed) {
  if (closed != editor) return;
  // Cleared before End, so that EndSpellCheck does not call into an editor that is gone.
  editor = nullptr;
  End(2);
}

// The text may have changed meanwhile, so the walk is set up anew and the word before it is
// forgotten.
void TSpellDlg::Resume() {
  interrupted = false;
  adjacent = false;
  SetDlgItemResString(GetHandle(), kIgnore, kMsgIgnore);
  EnableWalkControls(true);
  selection = editor->BeginSpellCheck(false, false);
  FindNextProblem();
  if (!ended) ShowProblem();
}

void TSpellDlg::Next() {
  if (!MoveToNextWord()) return;
  FindNextProblem();
  if (!ended) ShowProblem();
}

void TSpellDlg::CmIgnore() {
  if (!editor || ended) return;
  if (interrupted) {
    Resume();
  } else {
    Next();
  }
}

void TSpellDlg::CmIgnoreAll() {
  // The ignore list is the first slot asked, so later copies of the word are accepted without a
  // stop.
  if (CurrentLanguage()) CurrentLanguage()->IgnoreWord(LexiconForm(word).c_str());
  CmIgnore();
}

void TSpellDlg::CmAdd() {
  if (CurrentLanguage()) CurrentLanguage()->AddToCustom(LexiconForm(word).c_str());
  CmIgnore();
}

// True lets the walk go on; false means that the dialog now shows the new text as the problem.
bool TSpellDlg::Apply() {
  SetDlgItemResString(GetHandle(), IDCANCEL, kMsgClose);
  const std::string typed = ChangeToText();
  // As it went into the text, which may have turned it to the text's encoding.
  const std::string text = editor->ReplaceSpellWord(wordLength, typed.c_str());
  if (text.empty()) {
    adjacent = false;
    return true;
  }
  char ignored[31];
  if (CurrentLanguage() && CurrentLanguage()->CheckWord(LexiconForm(text).c_str(), ignored, sizeof ignored) != 0) {
    // The message box takes the activation from the dialog; the flag keeps IsSpellDlgActiveFor
    // true meanwhile.
    active = true;
    const int answer = ResourceMessageBox(MB_YESNO | MB_ICONQUESTION, 0, 0, kMsgUnknownChange);
    active = false;
    if (answer != IDYES) {
      // The new text is already in the editor, so it becomes the current word, with its length,
      // and the next change replaces it.
      std::strncpy(word, text.c_str(), sizeof word - 1);
      word[sizeof word - 1] = '\0';
      wordLength = static_cast<unsigned>(std::strlen(word));
      adjacent = false;
      state = kMisspelled;
      ShowProblem();
      return false;
    }
  }
  adjacent = false;
  return true;
}

void TSpellDlg::CmChange() {
  if (!editor || ended || interrupted) return;
  if (Apply()) Next();
}

void TSpellDlg::CmChangeAll() {
  if (!editor || ended || interrupted) return;
  const std::string original = word;
  const std::string text = ChangeToText();
  if (!Apply()) return;
  // Recorded once the user has accepted the text, and before Next, so that the walk replaces later
  // copies by itself.
  if (CurrentLanguage()) CurrentLanguage()->AddChangeAll(LexiconForm(original).c_str(), text.c_str());
  Next();
}

void TSpellDlg::CmSuggest() {
  const std::string text = ChangeToText();
  FillSuggestions(text.empty() ? word : text);
}

void TSpellDlg::CmOptions() {
  SpellDirItem* language = CurrentLanguage();
  std::string chosen;
  if (!RunSpellOptions(this, language ? language->GetCode() : std::string(), chosen)) return;
  if (SpellDir::Get().SelectLanguage(chosen, false)) {
    UpdateCaption();
    // The word is not judged again in the new language; the same problem is shown afresh.
    if (!interrupted) ShowProblem();
  }
}

void StartSpellCheck(BigEdit* editor, bool newCheck) {
  if (TSpellDlg* open = TSpellDlg::GetOpen()) {
    EndSpellCheck(2, nullptr);
    if (TSpellDlg::GetOpen() == open) return;
  }
  // Comes before Open, whose constructor already checks words in the current language.
  SpellDir::Get().SelectLanguage(editor->GetSpellingLanguage(), newCheck);
  TSpellDlg::Open(editor, false);
}

bool IsSpellDlgOpenFor(BigEdit* editor) { return openDialog && editor && openDialog->GetEditor() == editor; }

bool IsSpellDlgActiveFor(BigEdit* editor) {
  if (!IsSpellDlgOpenFor(editor)) return false;
  return openDialog->IsActiveFlag() || (openDialog->GetHandle() && GetActiveWindow() == openDialog->GetHandle());
}

void NotifySpellInterrupted(BigEdit* editor) {
  if (openDialog) openDialog->Interrupted(editor);
}

void NotifySpellEditorClosed(BigEdit* editor) {
  if (openDialog) openDialog->EditorClosed(editor);
}

void EndSpellCheck(int reason, BigEdit* editor) {
  TSpellDlg* dialog = openDialog;
  // The notice of a dialog that a new check already ended.
  if (!dialog) return;
  if (dialog->GetEditor()) {
    SpellDirItem* language = SpellDir::Get().GetCurrent();
    // The last argument is true only when the walk reached the end of its text.
    dialog->GetEditor()->EndSpellCheck(language ? language->GetCode().c_str() : "", reason == 1);
  }
  // The base class is named so that the call skips TSpellDlg::Destroy, which would post another
  // message and leave the window open.
  if (dialog->GetHandle()) dialog->FDialog::Destroy(IDCANCEL);
  delete dialog;
  if (reason != 1) return;
  // With an editor given, the user is offered a check of the whole text; without one, the end is
  // just announced.
  if (editor) {
    if (ResourceMessageBox(MB_YESNO | MB_ICONQUESTION, 0, 0, kMsgSelectionDone, kProductWord) == IDYES) {
      TSpellDlg::Open(editor, true);
    }
  } else {
    ResourceMessageBox(MB_OK | MB_ICONINFORMATION, 0, 0, kMsgComplete);
  }
}
