/*
 * Binds the page's controls to settings through four field groups and drives them together. Setup
 * shows the values in the controls, apply reads the controls into the groups, and save writes the
 * groups to the settings. A new group has to join all three steps, or its values are not shown,
 * not read or not stored.
 */
#include "config/display_page.h"

#include "foundation/setting_ids.h"
#include "toolkit/num_edit.h"

namespace {

constexpr LONG kLargest = 32767;
constexpr LONG kDeepestLevel = 15;

}  // namespace

DisplayPage::DisplayPage()
    : ConfigPage(kTemplateId),
      bars({{101, Setting::ViewShowToolBar}, {102, Setting::ViewShowStatusBar}}),
      numbers({{new NumEdit(this, 103, false, 0, kLargest), Setting::BrowserScrollMargin},
               {new NumEdit(this, 104, false, 0, kLargest), Setting::BrowserFollowUpIndent},
               {new NumEdit(this, 107, false, 0, kDeepestLevel), Setting::BrowserMaxNestLevel},
               {new NumEdit(this, 109, false, 0, kLargest), Setting::ArticleTabSpacing}}),
      markers({{110, Setting::ArticleQuotedTextMarkers, 0}}),
      sorting({{111, Setting::BrowserSortDateDescending},
               {112, Setting::BrowserSortSizeDescending},
               {113, Setting::ArticleShowFullAddress}}) {}

void DisplayPage::SetupWindow() {
  // The base class goes first, so that the controls exist before the groups fill them.
  ConfigPage::SetupWindow();
  bars.Show(*this);
  numbers.Show();
  markers.Show(*this);
  sorting.Show(*this);
}

bool DisplayPage::ApplyData() {
  // Changes only the groups' own copies; the settings wait for SaveSettings.
  bars.Read(*this);
  numbers.Read();
  markers.Read(*this);
  sorting.Read(*this);
  return true;
}

void DisplayPage::SaveSettings() {
  bars.Save();
  numbers.Save();
  markers.Save();
  sorting.Save();
}
