// The "Attachments" page: whether a binary attachment goes out as several messages of so many
// lines or as one, and where the message's own text goes.
#pragma once

#include <cstdint>

#include "config/config_page.h"
#include "toolkit/radio_group.h"

class NumEdit;

class AttachmentsPage : public ConfigPage {
 public:
  static constexpr int kTemplateId = 20639;
  AttachmentsPage();

  void SetupWindow() override;
  bool ApplyData() override;
  void SaveSettings() override;

 protected:
  // The lines per message only for several messages.
  void EnableLines();
  DECLARE_RESPONSE_TABLE(AttachmentsPage);

 private:
  RadioGroup partition;
  NumEdit* lines;
  RadioGroup textChoice;
  std::int16_t partitionMode;
  std::int16_t partitionLines;
  std::int16_t textMode;
};
