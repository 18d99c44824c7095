// The spelling options and the custom dictionary editor, as one page of controls that the
// options dialog of the spelling dialog hosts: the five Spelling settings, the language, and
// that language's custom dictionary word by word.
#pragma once

#include <string>
#include <vector>

#include "platform/win/windows.h"

class LanguageComboBox;
class SpellDirItem;
class TComboBox;
class TWindow;

class SpellPage {
 public:
  // The most words the list holds: what the engine can load as a custom dictionary.
  static const int kMaxWords;

  // Makes the page's two combo boxes as children of the host; reads the settings and loads
  // the language's custom dictionary (the code's language, else enu).
  SpellPage(TWindow& host, const std::string& code);
  // Lets the language open its custom dictionary again.
  virtual ~SpellPage();
  SpellPage(const SpellPage&) = delete;
  SpellPage& operator=(const SpellPage&) = delete;

  // Fills the controls once the host's window exists.
  void SetUp();
  // Takes the controls' values; the list goes into the word buffer when it changed.
  bool ApplyData();
  // Writes the settings (flushed by the caller), the language and the custom dictionary.
  void SaveSettings();
  // A command or notification of one of the page's controls; false when it is not one.
  bool Command(int id, UINT code);

  const std::string& GetLanguage() const { return code; }

 protected:
  virtual void SaveLanguage() {}

 private:
  void LoadCustomForEdit();
  void FillCustomList();
  void UpdateButtonsFromText();
  void UpdateButtonsFromSelection();
  void CopyListToBuffer();
  bool SaveCustomDictionary();
  void ChangeLanguage();
  void AddWord();
  void DeleteWord();
  void ClearWords();
  void ResetIgnoreAll();
  HWND Window() const;

  TWindow& host;
  int settings[5];
  std::string code;
  LanguageComboBox* languages;
  TComboBox* dictionary;
  SpellDirItem* item = nullptr;
  bool usable = false;
  bool listChanged = false;
  bool saveNeeded = false;
  std::vector<std::string> words;
};
