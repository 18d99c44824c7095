// The "Confirmations" page: which operations ask first, and whether their questions default to Yes.
#pragma once

#include "config/check_box_page.h"

class ConfirmationPage : public CheckBoxPage {
 public:
  static constexpr int kTemplateId = 20640;
  ConfirmationPage();
};
