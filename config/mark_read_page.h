// The "Marking Read" page: whether every message is marked read before new headers or marked
// bodies are retrieved.
#pragma once

#include "config/group_prop_page.h"

class MarkReadPage : public GroupPropPage {
 public:
  MarkReadPage(DefGroupProps* record, bool defaultsMode);

  void SetupWindow() override;
  bool ApplyData() override;
  void EnableControls() override;
};
