// The texts of the dialogs, controls and common dialogs of the platform layer (STRING resources
// of resources/strings_dialogs.cpp).
#pragma once

#include <string>

constexpr unsigned IDS_VALNOTINSET = 32600;
constexpr unsigned IDS_MB_OK = 32601;
constexpr unsigned IDS_MB_CANCEL = 32602;
constexpr unsigned IDS_MB_ABORT = 32603;
constexpr unsigned IDS_MB_RETRY = 32604;
constexpr unsigned IDS_MB_IGNORE = 32605;
constexpr unsigned IDS_MB_YES = 32606;
constexpr unsigned IDS_MB_NO = 32607;
constexpr unsigned IDS_MB_ERROR = 32608;
constexpr unsigned IDS_FILE_NOT_FOUND = 32610;
constexpr unsigned IDS_PATH_NOT_FOUND = 32611;
constexpr unsigned IDS_FILE_EXISTS = 32612;
constexpr unsigned IDS_FILE_CREATE = 32613;
constexpr unsigned IDS_FILE_INVALID_NAME = 32614;
constexpr unsigned IDS_FONT_NOT_FOUND = 32615;
constexpr unsigned IDS_FONT_SIZE = 32616;
constexpr unsigned IDS_OPEN_TITLE = 32617;
constexpr unsigned IDS_SAVE_TITLE = 32618;
constexpr unsigned IDS_FONT_REGULAR = 32619;
constexpr unsigned IDS_FONT_ITALIC = 32620;
constexpr unsigned IDS_FONT_BOLD = 32621;
constexpr unsigned IDS_FONT_BOLD_ITALIC = 32622;
constexpr unsigned IDS_NO_PRINTER = 32623;
constexpr unsigned IDS_FILE_READ_ONLY = 32624;
constexpr unsigned IDS_PATH_TOO_LONG = 32625;
// The items of a window's system menu.
constexpr unsigned IDS_SC_RESTORE = 32630;
constexpr unsigned IDS_SC_MOVE = 32631;
constexpr unsigned IDS_SC_SIZE = 32632;
constexpr unsigned IDS_SC_MINIMIZE = 32633;
constexpr unsigned IDS_SC_MAXIMIZE = 32634;
constexpr unsigned IDS_SC_CLOSE = 32635;
constexpr unsigned IDS_SC_CLOSE_CHILD = 32636;
constexpr unsigned IDS_SC_NEXT_CHILD = 32637;

// The text of one of them (its number when no table has it).
std::string DialogText(unsigned id);
