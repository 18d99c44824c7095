// The "When to Purge" page: when purging and compacting run and whether closing the program
// asks first. Its controls edit global settings, for every group alike, so it has no override
// box; they are read when the page is built and written only once the dialog's record was saved.
#pragma once

#include "config/group_prop_page.h"
#include "config/setting_fields.h"

class NumEdit;

class PurgeWhenPage : public GroupPropPage {
 public:
  PurgeWhenPage(DefGroupProps* record, bool defaultsMode);

  void SetupWindow() override;
  bool ApplyData() override;
  void EnableControls() override;
  void SaveSettings() const;

 protected:
  DECLARE_RESPONSE_TABLE(PurgeWhenPage);

 private:
  NumEdit* percent;
  CheckFields checks;
  NumberFields numbers;
};
