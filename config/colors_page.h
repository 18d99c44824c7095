// The "Colors" page: the five colours of the browsers and of the message text, each chosen from
// the sixteen standard colours.
#pragma once

#include "config/config_page.h"
#include "platform/framework/color.h"

class TColorList;

class ColorsPage : public ConfigPage {
 public:
  static constexpr int kTemplateId = 20637;
  static constexpr int kColorCount = 5;
  ColorsPage();

  void SetupWindow() override;
  bool ApplyData() override;
  void SaveSettings() override;

 private:
  TColorList* lists[kColorCount];
  COLORREF colours[kColorCount];
};
