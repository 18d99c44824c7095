// One row of a list of groups and folders as a cabinet shows it.
#pragma once

#include <cstdint>
#include <string>

struct CabinetItem {
  std::string name;
  std::uint16_t isNew = 0;
  std::uint16_t subscribed = 0;
  std::uint16_t marked = 0;
  std::uint16_t folder = 0;
  std::int32_t unread = -1;  // -1 with an empty name for an item outside the list
};
