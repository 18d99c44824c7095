// The Preferences dialog: the program's global settings on tabbed pages in rows, each page made
// when its tab is first shown. After OK every page saves its values and the changed settings are
// flushed, which tells the open windows; Cancel changes nothing.
#pragma once

#include <vector>

#include "toolkit/property_dialog.h"

class ConfigPage;
class TWindow;

class PreferencesDlg : public TPropertyDialog {
 public:
  static constexpr int kTemplateId = 20632;
  static constexpr std::uint16_t kStyle = PropertyStyle::kSeveralRows | PropertyStyle::kLazyPages;

  explicit PreferencesDlg(TWindow* parent);

  // Pages join in tab order; a page added after the built-in ones is the next tab.
  void AddConfigPage(UINT titleId, ConfigPage* page);
  // Every page's values into the settings, then one flush.
  void SaveSettings() const;

 private:
  std::vector<ConfigPage*> configPages;
};

void RunPreferencesDlg(TWindow* parent);
