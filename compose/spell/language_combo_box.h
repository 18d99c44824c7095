// The drop-down list of spelling languages shared by the spelling options, the group property
// pages and first-run setup: item text the display name, item data the language record.
#pragma once

#include <string>

#include "platform/framework/combo_box.h"

class SpellDirItem;

class LanguageComboBox : public TComboBox {
 public:
  LanguageComboBox(TWindow* parent, int id);

  // Every registered language, with the given one selected.
  void FillLanguages(const std::string& code);
  // The language's item (the code's language, else enu), else the first item.
  void SelectLanguage(const std::string& code);
  // Empty when nothing is selected.
  std::string GetSelLanguage() const;
  SpellDirItem* GetSelItem() const;
};
