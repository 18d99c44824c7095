// The "Spell Checking Options" dialog of the spelling dialog's Options button.
#pragma once

#include <string>

#include "compose/spell/spell_page.h"
#include "toolkit/f_dialog.h"

class SpellOptsDlg : public FDialog {
 public:
  SpellOptsDlg(TWindow* parent, const std::string& code);

  void SetupWindow() override;
  SpellPage& GetPage() { return page; }

 protected:
  void CmOk();
  LRESULT EvCommand(UINT id, HWND control, UINT code) override;

 private:
  SpellPage page;

  DECLARE_RESPONSE_TABLE(SpellOptsDlg);
};

// Runs the options dialog on the language; after OK its settings and custom dictionary are
// saved and chosen holds the language picked. False when cancelled.
bool RunSpellOptions(TWindow* parent, const std::string& code, std::string& chosen);
