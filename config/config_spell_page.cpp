#include "config/config_spell_page.h"

#include "compose/spell/spell_page.h"
#include "store/def_group_props.h"

namespace {

// The Preferences page's language is the default of the group properties.
class DefaultLanguagePage : public SpellPage {
 public:
  using SpellPage::SpellPage;

 protected:
  // The properties file is written only for a real change.
  void SaveLanguage() override {
    if (!GetLanguage().empty() && GetLanguage() != DefGroupProps::GetDefaults().GetSpellLanguage()) {
      DefGroupProps::SetDefaultSpellLanguage(GetLanguage().c_str());
    }
  }
};

}  // namespace

ConfigSpellPage::ConfigSpellPage()
    : ConfigPage(kTemplateId), page(std::make_unique<DefaultLanguagePage>(*this, DefGroupProps::GetDefaults().GetSpellLanguage())) {}

ConfigSpellPage::~ConfigSpellPage() = default;

void ConfigSpellPage::SetupWindow() {
  ConfigPage::SetupWindow();
  page->SetUp();
}

bool ConfigSpellPage::ApplyData() { return page->ApplyData(); }

void ConfigSpellPage::SaveSettings() { page->SaveSettings(); }

LRESULT ConfigSpellPage::EvCommand(UINT id, HWND control, UINT code) {
  if (control && page->Command(static_cast<int>(id), code)) return 0;
  return ConfigPage::EvCommand(id, control, code);
}
