// The "Navigation" page: nine check boxes over the threading and skipping settings.
#pragma once

#include "config/check_box_page.h"

class NavPage : public CheckBoxPage {
 public:
  static constexpr int kTemplateId = 20645;
  NavPage();
};
