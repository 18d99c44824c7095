// The base of every configuration page: a property page that holds private copies of its
// settings, shows them when its window is made, reads them back when it is applied, and writes
// them through the setters only when its dialog ended with OK.
#pragma once

#include "toolkit/property_page.h"

class ConfigPage : public TPropertyPage {
 public:
  explicit ConfigPage(TResId resId);
  ConfigPage(TWindow* parent, TResId resId, TModule* module = nullptr);

  // The page's values into the settings; a setter marks only what differs.
  virtual void SaveSettings() = 0;
};
