// The "Attachments" page: the folder where the group's binary attachments are saved; a folder
// that does not exist keeps the page current.
#pragma once

#include <string>

#include "config/group_prop_page.h"

class FEdit;

class AttachPage : public GroupPropPage {
 public:
  AttachPage(DefGroupProps* record, bool defaultsMode);

  void SetupWindow() override;
  bool ApplyData() override;
  void EnableControls() override;

  // Empty, or names an existing directory.
  static bool IsAcceptableFolder(const std::string& text);

 private:
  FEdit* folder;
};
