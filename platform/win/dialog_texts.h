// The texts of the dialogs, controls and common dialogs of the platform layer (STRING resources
// of resources/strings_dialogs.cpp).
#pragma once

#include <string>

constexpr unsigned IDS_VALNOTINSET = 32700;
constexpr unsigned IDS_MB_OK = 32701;
constexpr unsigned IDS_MB_CANCEL = 32702;
constexpr unsigned IDS_MB_ABORT = 32703;
constexpr unsigned IDS_MB_RETRY = 32704;
constexpr unsigned IDS_MB_IGNORE = 32705;
constexpr unsigned IDS_MB_YES = 32706;
constexpr unsigned IDS_MB_NO = 32707;
constexpr unsigned IDS_MB_ERROR = 32708;
constexpr unsigned IDS_FILE_NOT_FOUND = 32710;
constexpr unsigned IDS_PATH_NOT_FOUND = 32711;
constexpr unsigned IDS_FILE_EXISTS = 32712;
constexpr unsigned IDS_FILE_CREATE = 32713;
constexpr unsigned IDS_FILE_INVALID_NAME = 32714;
constexpr unsigned IDS_FONT_NOT_FOUND = 32715;
constexpr unsigned IDS_FONT_SIZE = 32716;
constexpr unsigned IDS_OPEN_TITLE = 32717;
constexpr unsigned IDS_SAVE_TITLE = 32718;
constexpr unsigned IDS_FONT_REGULAR = 32719;
constexpr unsigned IDS_FONT_ITALIC = 32720;
constexpr unsigned IDS_FONT_BOLD = 32721;
constexpr unsigned IDS_FONT_BOLD_ITALIC = 32722;
constexpr unsigned IDS_NO_PRINTER = 32723;
constexpr unsigned IDS_FILE_READ_ONLY = 32724;

// The text of one of them (its number when no table has it).
std::string DialogText(unsigned id);
