/*
 * Fills the month and weekday tables from message texts with consecutive ids.
 */
#include "foundation/date_names.h"

#include "foundation/date_messages.h"
#include "foundation/resource_string.h"

void LoadDateNames(unsigned firstId, std::string* table, int count) {
  for (int i = 0; i < count; ++i) table[i] = ResourceString(firstId + i);
}

const DateNames& LoadAllDateNames() {
  // Built on the first call and shared by later ones; if loading throws, the next call tries
  // again.
  static const DateNames names = [] {
    DateNames loaded;
    // Uses ids 4220 to 4231; the long weekday names follow at 4232.
    LoadDateNames(kMsgFirstShortMonth, loaded.shortMonths, 12);
    LoadDateNames(kMsgFirstLongMonth, loaded.longMonths, 12);
    LoadDateNames(kMsgFirstLongMonthAlt, loaded.longMonthsAlt, 12);
    LoadDateNames(kMsgFirstShortWeekday, loaded.shortWeekdays, 7);
    LoadDateNames(kMsgFirstLongWeekday, loaded.longWeekdays, 7);
    return loaded;
  }();
  return names;
}
