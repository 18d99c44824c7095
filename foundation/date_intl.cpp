/*
 * Answers fixed settings: month first, twelve-hour clock, no leading hour zero.
 */
#include "foundation/date_intl.h"

DateIntl ReadDateIntl() { return {"M/d/yy", false, false, ':', "AM", "PM"}; }
