// Ids of the texts that the frames, printing and help of the framework show.
#pragma once

constexpr unsigned IDS_PRINTING = 32720;
constexpr unsigned IDS_PRINTINGDOC = 32721;
constexpr unsigned IDS_PRINTINGPAGE = 32722;
constexpr unsigned IDS_PRINTCANCEL = 32723;
constexpr unsigned IDS_PRNERRORMSG = 32724;
constexpr unsigned IDS_PRNERRORCAPTION = 32725;
constexpr unsigned IDS_NOPRINTER = 32726;
constexpr unsigned IDS_HELPNOTINSTALLED = 32727;
constexpr unsigned IDS_HELPCAPTION = 32728;
