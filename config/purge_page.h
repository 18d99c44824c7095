// The "What to Purge" page: the four purge rules (read and unread messages, each without and
// with bodies), the hard-disk usage presets that set all four, and the global choice of always
// getting the server's complete list of available messages.
#pragma once

#include <array>

#include "config/group_prop_page.h"

class PurgeControl;
struct PurgeRule;

class PurgePage : public GroupPropPage {
 public:
  PurgePage(DefGroupProps* record, bool defaultsMode);

  void SetupWindow() override;
  bool ApplyData() override;
  void EnableControls() override;
  // Level 0..3: Minimal, Low, Medium, High.
  void SetPreset(int level);

  // The rules in page order: read without and with bodies, unread without and with bodies.
  static const std::array<PurgeRule, 4>& Rules();

 protected:
  DECLARE_RESPONSE_TABLE(PurgePage);

 private:
  template <int Level>
  void CmPreset() { SetPreset(Level); }
  template <int Rule>
  void EvRuleChange();

  std::array<PurgeControl*, 4> controls;
};
