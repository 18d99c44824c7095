// Message ids of the scanner run time and the date and time library.
#pragma once

constexpr int kMsgSymbolTooLong = 4191;
constexpr int kMsgPushBackOverflow = 4192;
constexpr int kMsgParserStackOverflow = 4193;
constexpr int kMsgSyntaxError = 4194;
constexpr int kMsgRecoveryFailed = 4195;
constexpr int kMsgInvalidDate = 4196;
constexpr int kMsgInvalidTime = 4197;
constexpr int kMsgInvalidDateTime = 4198;
constexpr int kMsgDateTimeOverflow = 4199;
constexpr int kMsgWeekShort = 4200;      // "Wk %d"
constexpr int kMsgWeekLong = 4201;       // "Week %d"
constexpr int kMsgUnknownDate = 4202;    // "UNKNOWN"
constexpr int kMsgInfiniteDate = 4203;   // "INFINITY"
constexpr int kMsgFirstLongMonth = 4208;
constexpr int kMsgFirstShortMonth = 4220;
constexpr int kMsgFirstLongWeekday = 4232;
constexpr int kMsgFirstShortWeekday = 4239;
constexpr int kMsgAm = 4246;
constexpr int kMsgPm = 4247;
constexpr int kMsgFirstLongMonthAlt = 4248;
