// Property dialogs for the tests: a dialog template with OK, "&Cancel" and Help, page templates
// with an edit, a ranged number and a check box, and a page that records what the tab control
// asks of it.
#pragma once

#include <string>
#include <vector>

#include "toolkit/num_edit.h"
#include "toolkit/property_dialog.h"
#include "toolkit/property_page.h"

constexpr int kTestPropertyDialog = 30501;
constexpr int kTestPageWithFields = 30502;
constexpr int kTestPagePlain = 30503;
// Tab titles 30510 + i: "Page &A", "Page &B" ..., and a long one at 30530.
constexpr UINT kTestTitleBase = 30510;
constexpr UINT kTestLongTitle = 30530;

class RecordingPage : public TPropertyPage {
 public:
  RecordingPage(int number, std::vector<std::string>& log, int templateId = kTestPageWithFields);
  void SetupWindow() override;
  bool CanDeactivate() override;
  bool ApplyData() override;
  void PageSelected() override;

  NumEdit* count = nullptr;  // only on the page with fields: id 102, 0 to 15

 private:
  void Note(const char* what);
  int number;
  std::vector<std::string>& log;
};
