/*
 * Fills a drop-down list from the SpellDir registry and turns its selection back into a language
 * code. The item data are plain pointers to records that the registry owns, so a filled list must
 * not outlive a reset of the registry.
 */
#include "compose/spell/language_combo_box.h"

#include "compose/spell/spell_dir.h"

LanguageComboBox::LanguageComboBox(TWindow* parent, int id) : TComboBox(parent, id) {}

void LanguageComboBox::FillLanguages(const std::string& code) {
  SpellDir::Get().FillCombo(*this);
  SelectLanguage(code);
}

void LanguageComboBox::SelectLanguage(const std::string& code) {
  SpellDirItem* item = SpellDir::Get().Find(code);
  if (!item) {
    SetSelIndex(0);
    return;
  }
  SetSelIndex(FindExactString(item->GetDisplayName().c_str()));
}

SpellDirItem* LanguageComboBox::GetSelItem() const {
  const int index = GetSelIndex();
  return index < 0 ? nullptr : reinterpret_cast<SpellDirItem*>(GetItemData(index));
}

std::string LanguageComboBox::GetSelLanguage() const {
  SpellDirItem* item = GetSelItem();
  return item ? item->GetCode() : std::string();
}
