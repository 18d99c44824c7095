// Ids of the texts that the frames, printing and help of the framework show.
#pragma once

constexpr unsigned IDS_PRINTING = 32730;
constexpr unsigned IDS_PRINTINGDOC = 32731;
constexpr unsigned IDS_PRINTINGPAGE = 32732;
constexpr unsigned IDS_PRINTCANCEL = 32733;
constexpr unsigned IDS_PRNERRORMSG = 32734;
constexpr unsigned IDS_PRNERRORCAPTION = 32735;
constexpr unsigned IDS_NOPRINTER = 32736;
constexpr unsigned IDS_HELPNOTINSTALLED = 32737;
constexpr unsigned IDS_HELPCAPTION = 32738;
