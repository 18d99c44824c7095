/*
 * Lets the user edit the spelling settings and one language's custom dictionary. The dictionary's
 * file is read into a word buffer, shown in a combo box and edited there. Two flags follow the
 * changes: listChanged means the combo box differs from the buffer, saveNeeded that the buffer
 * differs from the file. The host calls SetUp once its window exists, ApplyData while the controls
 * can still be read, and SaveSettings last, which works from the fields alone. A dictionary that
 * cannot be loaded is marked not usable and is never written back.
 */
#include "compose/spell/spell_page.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "compose/spell/language_combo_box.h"
#include "compose/spell/spell_dir.h"
#include "compose/spell/spell_engine.h"
#include "compose/spell/text_lexicon.h"
#include "foundation/confirm.h"
#include "foundation/message_box.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/trimmed_string.h"
#include "foundation/win_updater.h"
#include "platform/framework/window.h"
#include "toolkit/dialog_helpers.h"

namespace {

constexpr int kRepeatedBox = 101;
constexpr int kSuggestBox = 102;
constexpr int kNumbersBox = 103;
constexpr int kUpperCaseBox = 104;
constexpr int kQuotedBox = 105;
constexpr int kResetIgnore = 106;
constexpr int kDictionaryGroup = 107;
constexpr int kLanguageList = 108;
constexpr int kEditLabel = 109;
constexpr int kWordList = 110;
constexpr int kAddWord = 111;
constexpr int kDeleteWord = 112;
constexpr int kClearWords = 113;

// The check boxes in setting order: AlwaysSuggest, CheckRepeatedWords, IgnoreNumeric,
// IgnoreUpperCase, IgnoreQuotedLines.
constexpr int kSettingIds[5] = {Setting::SpellingAlwaysSuggest, Setting::SpellingCheckRepeatedWords,
                                Setting::SpellingIgnoreNumeric, Setting::SpellingIgnoreUpperCase,
                                Setting::SpellingIgnoreQuotedLines};
// Paired by index with kSettingIds, so both arrays must keep the same order: index 0 joins
// SpellingAlwaysSuggest to box 102, not to the lowest box, 101.
constexpr int kSettingBoxes[5] = {kSuggestBox, kRepeatedBox, kNumbersBox, kUpperCaseBox, kQuotedBox};

constexpr UINT kMsgDictionaryFor = 4616;
constexpr UINT kMsgNoLanguage = 4617;
constexpr UINT kMsgUnreadable = 4618;
constexpr UINT kMsgSaveChanges = 4761;
constexpr UINT kMsgTooManyToEdit = 4762;
constexpr UINT kMsgCannotOpen = 4763;
constexpr UINT kMsgNotValid = 4764;
constexpr UINT kMsgCannotSave = 4765;
constexpr UINT kMsgResetIgnore = 4766;
constexpr UINT kMsgTooLarge = 4767;
constexpr UINT kMsgClearAll = 4768;

constexpr long kMaxEditableBytes = 60000;
constexpr std::size_t kHeaderChars = 39;
constexpr int kWordChars = 30;

}  // namespace

// A loaded text lexicon takes its count and a little room to grow.
const int SpellPage::kMaxWords = spell::TextLexicon::kMaxEntries - 8;

// Reads the settings and the dictionary before the window's controls are filled; SetUp shows them
// later. A load problem can therefore raise its message box already during construction.
SpellPage::SpellPage(TWindow& host, const std::string& code)
    : host(host), code(code), languages(new LanguageComboBox(&host, kLanguageList)),
      dictionary(new TComboBox(&host, kWordList, kWordChars + 1)) {
  for (int i = 0; i < 5; ++i) settings[i] = GetIntParam(kSettingIds[i]);
  item = SpellDir::Get().Find(code);
  LoadCustomForEdit();
}

SpellPage::~SpellPage() {
  if (item) item->ReloadCustom(false);
}

HWND SpellPage::Window() const { return host.GetHandle(); }

void SpellPage::SetUp() {
  languages->FillLanguages(code);
  for (int i = 0; i < 5; ++i) CheckDlgItem(Window(), kSettingBoxes[i], settings[i] != 0);
  FillCustomList();
}

void SpellPage::LoadCustomForEdit() {
  saveNeeded = false;
  // With no dictionary item for the language, the editing controls are later disabled.
  usable = item != nullptr;
  words.clear();
  if (!item) return;
  // The list is built from the file and not from the item, so the flush has to come before the
  // read.
  item->FlushCustom();
  const std::string path = item->GetCustomPath();
  struct stat st;
  // A missing file is not an error: the page stays usable with an empty list, and saving can
  // create the file.
  if (::stat(path.c_str(), &st) != 0) return;
  // Exactly 60000 bytes are still accepted, 60001 are refused. Clearing usable also keeps
  // SaveCustomDictionary from overwriting the file with an empty list.
  if (S_ISREG(st.st_mode) && st.st_size > kMaxEditableBytes) {
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kMsgTooManyToEdit, path.c_str());
    usable = false;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kMsgCannotOpen, path.c_str());
    usable = false;
    return;
  }
  std::string line;
  std::getline(in, line);
  unsigned language = 0;
  unsigned type = 0;
  unsigned count = 0;
  // Needs all three numbers and type 1, a word list. In "#LID 7 1 250" the language is 7 and 250
  // entries follow; the language is read but not compared.
  if (std::sscanf(line.substr(0, kHeaderChars).c_str(), "#LID %u %u %u", &language, &type, &count) != 3 || type != 1) {
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kMsgNotValid, path.c_str());
    usable = false;
    return;
  }
  // The header counts entries, which comment lines are not.
  for (unsigned read = 0; read < count && std::getline(in, line);) {
    // The stream is binary, so the carriage return of a Windows line ending is still there.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!spell::TextLexicon::DecodeEntryLine(line)) continue;
    ++read;
    if (!TrimmedString(line.c_str()).empty()) words.push_back(line);
  }
}

void SpellPage::FillCustomList() {
  EnableDlgItem(Window(), kResetIgnore, item && item->HasIgnoredWords());
  // Filling the list is not an edit by the user, so the flag starts clear.
  listChanged = false;
  {
    WinUpdater noRedraw(dictionary->GetHandle());
    dictionary->ClearList();
    // The size limit alone does not bound the number of words, as a small file of very short words
    // can still exceed kMaxWords. The item is not null here because usable implies it.
    if (usable && static_cast<int>(words.size()) > kMaxWords) {
      ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kMsgTooManyToEdit, item->GetCustomPath().c_str());
      usable = false;
    }
    if (usable) {
      for (const std::string& word : words) dictionary->AddString(word.c_str());
    }
  }
  for (int id : {kDictionaryGroup, kEditLabel, kAddWord, kDeleteWord, kClearWords, kWordList}) EnableDlgItem(Window(), id, usable);
  if (usable) {
    SetDlgItemString(Window(), kDictionaryGroup, FormatResourceString(kMsgDictionaryFor, item->GetDisplayName().c_str()));
    UpdateButtonsFromText();
  } else {
    SetDlgItemResString(Window(), kDictionaryGroup, item ? kMsgUnreadable : kMsgNoLanguage);
  }
}

// Add needs text that is not blank and not yet listed, Delete needs a listed word, and Clear needs
// a list with entries. Only the first 30 characters count, as in AddWord and DeleteWord.
void SpellPage::UpdateButtonsFromText() {
  const std::string text = dictionary->GetText().substr(0, kWordChars);
  const bool listed = !text.empty() && dictionary->FindExactString(text.c_str()) >= 0;
  EnableDlgItem(Window(), kAddWord, !TrimmedString(text.c_str()).empty() && !listed);
  EnableDlgItem(Window(), kDeleteWord, listed);
  EnableDlgItem(Window(), kClearWords, dictionary->GetCount() > 0);
}

// During CBN_SELCHANGE the edit field still holds the old text, so the selection index decides
// here instead.
void SpellPage::UpdateButtonsFromSelection() {
  const bool selected = dictionary->GetSelIndex() >= 0;
  EnableDlgItem(Window(), kAddWord, !selected);
  EnableDlgItem(Window(), kDeleteWord, selected);
  EnableDlgItem(Window(), kClearWords, selected);
}

// Only copies the controls into fields, so cancelling the dialog before this leaves the settings
// as they were.
bool SpellPage::ApplyData() {
  code = languages->GetSelLanguage();
  for (int i = 0; i < 5; ++i) settings[i] = IsDlgItemChecked(Window(), kSettingBoxes[i]) ? 1 : 0;
  if (listChanged) CopyListToBuffer();
  return true;
}

void SpellPage::SaveSettings() {
  for (int i = 0; i < 5; ++i) SetIntParam(kSettingIds[i], static_cast<std::int16_t>(settings[i]));
  SaveLanguage();
  SaveCustomDictionary();
}

// Hands the pending change from one flag to the other: the buffer now matches the list box but not
// the file.
void SpellPage::CopyListToBuffer() {
  listChanged = false;
  words.clear();
  for (int i = 0; i < dictionary->GetCount(); ++i) words.push_back(dictionary->GetString(i));
  saveNeeded = true;
}

bool SpellPage::SaveCustomDictionary() {
  if (!item) return true;
  // Nothing to write, or a file that could not be loaded and must be left as it is.
  if (!usable || !saveNeeded) {
    item->ReloadCustom(false);
    return true;
  }
  // The engine's own word order, so that its lookups by halving find every word.
  spell::TextLexicon* lexicon = nullptr;
  // The qualified name matters: plain kWordList in this file is the control number 110, while the
  // lexicon type is 1. The null path keeps the lexicon in memory until Save is given the real one.
  bool saved = spell::TextLexicon::Create(nullptr, spell::kWordList, item->GetLanguageId(), lexicon) == 0;
  // The first failure stops the loop and also skips Save, so a partial list does not replace the
  // file. If Create failed, the pointer is expected to be still null and the delete below does
  // nothing.
  for (std::size_t i = 0; saved && i < words.size(); ++i) saved = lexicon->Insert(words[i].c_str(), nullptr) == 0;
  const std::string path = item->GetCustomPath();
  saved = saved && lexicon->Save(path.c_str()) == 0;
  delete lexicon;
  if (!saved) {
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kMsgCannotSave, path.c_str());
    // The buffer and saveNeeded are kept, so a later call can try again.
    return false;
  }
  saveNeeded = false;
  item->ReloadCustom(true);
  return true;
}

void SpellPage::ChangeLanguage() {
  SpellDirItem* chosen = languages->GetSelItem();
  // Picking the same language again must not reload the file, which would drop the edits in the
  // list.
  if (chosen == item) return;
  if (usable && listChanged) {
    const int answer = ResourceMessageBox(MB_YESNOCANCEL | MB_ICONQUESTION, 0, 0, kMsgSaveChanges, item->GetDisplayName().c_str());
    if (answer == IDYES) CopyListToBuffer();
    // Yes saves and goes on, No goes on and lets the reload discard the edits. Cancel or a failed
    // save stays with the old dictionary, so the combo box is set back to its language.
    if (answer == IDCANCEL || (answer == IDYES && !SaveCustomDictionary())) {
      languages->SetSelIndex(languages->FindExactString(item->GetDisplayName().c_str()));
      return;
    }
  }
  // The old item is reloaded before the pointer moves on, as the destructor only does this for the
  // current one. The file must then be loaded before FillCustomList, which shows the buffer.
  if (item) item->ReloadCustom(false);
  item = chosen;
  LoadCustomForEdit();
  FillCustomList();
}

void SpellPage::AddWord() {
  // Cut to 30 characters first and trimmed afterwards, so a space left at the cut is removed too.
  const std::string text = TrimmedString(dictionary->GetText().substr(0, kWordChars).c_str());
  if (text.empty()) return;
  if (dictionary->GetCount() >= kMaxWords) {
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kMsgTooLarge);
    return;
  }
  const int index = dictionary->AddString(text.c_str());
  if (index < 0) {
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kMsgTooLarge);
    return;
  }
  dictionary->SetSelIndex(index);
  // The new word is now listed, so this turns Add off and Delete on.
  UpdateButtonsFromText();
  listChanged = true;
}

void SpellPage::DeleteWord() {
  // Goes by the text in the edit field rather than the selection, so a typed word can be deleted
  // without picking it.
  const int index = dictionary->FindExactString(dictionary->GetText().substr(0, kWordChars).c_str());
  if (index >= 0) dictionary->DeleteString(index);
  UpdateButtonsFromText();
  listChanged = true;
}

void SpellPage::ClearWords() {
  if (!AskYesNoMsg(kMsgClearAll)) return;
  dictionary->ClearList();
  // Emptying the list need not empty the edit field, whose old text would otherwise remain and
  // could be added again.
  dictionary->SetText("");
  UpdateButtonsFromText();
  listChanged = true;
}

void SpellPage::ResetIgnoreAll() {
  if (!item) return;
  if (ResourceMessageBox(MB_YESNO | MB_ICONQUESTION, 0, 0, kMsgResetIgnore, item->GetDisplayName().c_str()) != IDYES) return;
  // Takes effect at once, unlike the word edits, so cancelling the dialog does not bring the
  // ignored words back.
  item->ClearIgnoreList();
  // The focus moves away before the button is disabled, because a disabled control that keeps it
  // would leave the keyboard without a target.
  FocusDlgItem(Window(), kLanguageList);
  EnableDlgItem(Window(), kResetIgnore, false);
}

// True means the control belongs to this page, even if the notification code was of no interest,
// and stops SpellOptsDlg from passing the command on.
bool SpellPage::Command(int id, UINT code) {
  switch (id) {
    case kAddWord:
      if (code == BN_CLICKED) AddWord();
      return true;
    case kDeleteWord:
      if (code == BN_CLICKED) DeleteWord();
      return true;
    case kClearWords:
      if (code == BN_CLICKED) ClearWords();
      return true;
    case kResetIgnore:
      if (code == BN_CLICKED) ResetIgnoreAll();
      return true;
    case kLanguageList:
      if (code == CBN_SELCHANGE) ChangeLanguage();
      return true;
    case kWordList:
      if (code == CBN_EDITCHANGE) UpdateButtonsFromText();
      if (code == CBN_SELCHANGE) UpdateButtonsFromSelection();
      return true;
    default:
      return false;
  }
}
