// The "Display" page: tool bar and status bar, tab spacing and quote markers of the message
// text, and the browsers' scroll margins, follow-up indentation and sorting.
#pragma once

#include "config/config_page.h"
#include "config/setting_fields.h"

class DisplayPage : public ConfigPage {
 public:
  static constexpr int kTemplateId = 20636;
  DisplayPage();

  void SetupWindow() override;
  bool ApplyData() override;
  void SaveSettings() override;

 private:
  CheckFields bars;
  NumberFields numbers;
  TextFields markers;
  CheckFields sorting;
};
