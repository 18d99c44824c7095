/*
 * Pairs a colour list with a colour value by index and carries the values from the settings to the
 * lists, back on apply and out on save.
 */
#include "config/colors_page.h"

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "toolkit/color_list.h"

namespace {

constexpr int kFirstList = 101;

}  // namespace

ColorsPage::ColorsPage() : ConfigPage(kTemplateId) {
  for (int i = 0; i < kColorCount; ++i) {
    // Control ids and setting ids both run on from a first one: index 2 is control 103 and setting
    // ColorsBrowserNormalColor + 2.
    lists[i] = new TColorList(this, kFirstList + i);
    colours[i] = GetColorParam(Setting::ColorsBrowserNormalColor + i);
  }
}

void ColorsPage::SetupWindow() {
  ConfigPage::SetupWindow();
  for (int i = 0; i < kColorCount; ++i) lists[i]->SelectColor(TColor(colours[i]));
}

bool ColorsPage::ApplyData() {
  for (int i = 0; i < kColorCount; ++i) {
    // Starts as the present colour, which therefore stays if the list supplies none.
    TColor chosen(colours[i]);
    lists[i]->GetColor(&chosen);
    colours[i] = chosen;
  }
  return true;
}

void ColorsPage::SaveSettings() {
  for (int i = 0; i < kColorCount; ++i) SetColorParam(Setting::ColorsBrowserNormalColor + i, colours[i]);
}
