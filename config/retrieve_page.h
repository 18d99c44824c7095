// The "Retrieving" page: bodies for all new messages, the body and header limits, what viewing
// an empty group does and how many messages a sample takes; for one group also its highest
// retrieved message number.
#pragma once

#include "config/group_prop_page.h"
#include "toolkit/radio_group.h"

class NumEdit;

class RetrievePage : public GroupPropPage {
 public:
  RetrievePage(DefGroupProps* record, bool defaultsMode);

  void SetupWindow() override;
  bool ApplyData() override;
  void EnableControls() override;

 protected:
  DECLARE_RESPONSE_TABLE(RetrievePage);

 private:
  NumEdit* maxBodyLines;
  NumEdit* maxHeaders;
  NumEdit* sampleCount;
  // Only for one group: several groups keep each its own number.
  NumEdit* highestRetrieved = nullptr;
  RadioGroup emptyGroupAction;
};
