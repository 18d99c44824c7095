// The "Spelling" page of the Preferences dialog: the spelling options and a language's custom
// dictionary, with the chosen language stored as the default spelling language of all groups.
#pragma once

#include <memory>

#include "config/config_page.h"

class SpellPage;

class ConfigSpellPage : public ConfigPage {
 public:
  static constexpr int kTemplateId = 20646;
  ConfigSpellPage();
  ~ConfigSpellPage() override;

  void SetupWindow() override;
  bool ApplyData() override;
  void SaveSettings() override;

 protected:
  LRESULT EvCommand(UINT id, HWND control, UINT code) override;

 private:
  std::unique_ptr<SpellPage> page;
};
