// The group properties dialog: the default properties of every group, or the properties of the
// groups selected in a group list, on six tabbed pages. The caller keeps the record; the pages
// write into it only when OK was accepted.
#pragma once

#include "toolkit/property_dialog.h"

class DefGroupProps;
class PurgeWhenPage;

class GroupPropsDlg : public TPropertyDialog {
 public:
  static constexpr int kDefaultsTemplate = 20647;
  static constexpr int kSelectedTemplate = 20654;

  GroupPropsDlg(TWindow* parent, DefGroupProps* record, bool defaultsMode);

  // The global purge settings of the When to Purge page, then one flush; only after the record
  // was taken, so that a failed save or a Cancel leaves them as they were.
  void SaveSettings() const;

 private:
  PurgeWhenPage* purgeWhen;
};

// Edits the default properties; OK saves them (and the profile strings they carry).
void RunDefaultPropsDlg(TWindow* parent);
// Edits the record of the selected groups over the main window; true after OK.
bool RunSelectedGroupsPropsDlg(DefGroupProps& record);
