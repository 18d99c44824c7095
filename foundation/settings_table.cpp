// The settings by id: section, key, number default and, for text settings, the text default.
// Backslash sequences in the defaults are the two characters; the code that uses a setting
// interprets them.
#include "foundation/ini_param.h"

// A row's position is its id, so the rows must keep the order of the setting ids; unused rows stay
// in place because removing one would shift every later id. Section and key together name a
// setting, since keys such as WordWrap and UseFixedFont occur in two sections. The port rows are
// marked Unsigned: port numbers reach 65535, while a signed 16-bit value ends at 32767. Text
// defaults must parse in the form their getter expects, such as three decimal numbers for a color.
// An empty default gives GetPlacementParam no numbers, so it returns false.
IniParam* SettingsTable() {
  static IniParam table[kSettingCount] = {
    {"Null", "Null", 0, nullptr},  // 0: placeholder
    {"Profile", "FullName", 0, ""},  // 1
    {"Profile", "EMailAddress", 0, ""},  // 2
    {"Profile", "ReplyTo", 0, ""},  // 3
    {"Profile", "Organization", 0, ""},  // 4
    {"Profile", "DoAuthorization", 0, nullptr},  // 5
    {"Profile", "SavePassword", 0, nullptr},  // 6
    {"Profile", "UserName", 0, ""},  // 7
    {"Profile", "Password", 0, ""},  // 8
    {"Profile", nullptr, 0, nullptr},  // 9: not used
    {"Profile", nullptr, 0, nullptr},  // 10: not used
    {"Profile", nullptr, 0, nullptr},  // 11: not used
    {"Profile", "EnableSupportMenu", 0, nullptr},  // 12
    {"Servers", "NewsServer", 0, ""},  // 13
    {"Servers", "MailServer", 0, ""},  // 14
    {"Servers", "POPServer", 0, ""},  // 15
    {"Servers", "NNTPPort", 119, nullptr, IniParam::Sign::Unsigned},  // 16
    {"Servers", "SMTPPort", 25, nullptr, IniParam::Sign::Unsigned},  // 17
    {"Servers", "POPPort", 110, nullptr, IniParam::Sign::Unsigned},  // 18
    {"Servers", "SMTPServerPort", 25, nullptr, IniParam::Sign::Unsigned},  // 19
    {"Groups", "LastUpdate", 0, ""},  // 20
    {"Groups", "RefreshMode", 0, nullptr},  // 21
    {"Groups", "LastFolderSelection", 0, ""},  // 22
    {"Online", "AutoDisconnect", 1, nullptr},  // 23
    {"Online", "NoActivityTimeout", 300, nullptr},  // 24
    {"Online", "MailAutoDisconnect", 1, nullptr},  // 25
    {"Online", "MailNoActivityTimeout", 5, nullptr},  // 26
    {"Online", "SendKeepAliveMsgs", 0, nullptr},  // 27
    {"Online", "KeepAlivePeriod", 60, nullptr},  // 28
    {"Online", "XHdrOnly", 0, nullptr},  // 29
    {"Online", "EnablePriorityTask", 1, nullptr},  // 30
    {"Online", "AutoView", 0, nullptr},  // 31
    {"Online", "RetryGetHostName", 0, nullptr},  // 32
    {"Online", "RetryConnectAttempts", 0, nullptr},  // 33
    {"Online", "RetryConnectPause", 30, nullptr},  // 34
    {"Online", "RetryConnectCloseWinsock", 0, nullptr},  // 35
    {"Online", "UseGetHostName", 0, nullptr},  // 36
    {"Online", "EnableMsgIdRetrieval", 1, nullptr},  // 37
    {"View", "AutoOpenMode", 1, nullptr},  // 38
    {"View", "ShowToolBar", 1, nullptr},  // 39
    {"View", "ShowStatusBar", 1, nullptr},  // 40
    {"View", "InitialView", 1, nullptr},  // 41
    {"View", "MainWindowPosition", 0, ""},  // 42
    {"View", "BrowserPosition", 0, ""},  // 43
    {"View", "StatusBarFont", 0, "MS Sans Serif, 80, 0, 0, 0,0,0"},  // 44
    {"Browser", "NormalFont", 0, "MS Sans Serif, 80, 0, 0, 0,0,0"},  // 45
    {"Browser", "BoldFont", 0, "MS Sans Serif, 80, 1, 0, 0,0,0"},  // 46
    {"Browser", "ScrollMargin", 2, nullptr},  // 47
    {"Browser", "FollowUpIndent", 4, nullptr},  // 48
    {"Browser", "MaxNestLevel", 6, nullptr},  // 49
    {"Browser", "CollapseThreads", 1, nullptr},  // 50
    {"Browser", "ExpandNewThread", 0, nullptr},  // 51
    {"Browser", "SubjectThreading", 1, nullptr},  // 52
    {"Browser", "NewSubjectStartsNewThread", 1, nullptr},  // 53
    {"Browser", "ViewLaunchesBinary", 1, nullptr},  // 54
    {"Browser", "NextStaysInPane", 1, nullptr},  // 55
    {"Browser", "MarkSkipsToNextUnread", 1, nullptr},  // 56
    {"Browser", "WatchSkipsToNextUnread", 1, nullptr},  // 57
    {"Browser", "SkipGroupMarksRead", 1, nullptr},  // 58
    {"Browser", "RightButtonSelects", 1, nullptr},  // 59
    {"Browser", "ShowUnreadOnly", 0, nullptr},  // 60
    {"Browser", "ShowBodiesOnly", 0, nullptr},  // 61
    {"Browser", "SortDateDescending", 0, nullptr},  // 62
    {"Browser", "SortSizeDescending", 0, nullptr},  // 63
    {"Article", "VariableFont", 0, "MS Sans Serif, 80, 0, 0, 0,0,0"},  // 64
    {"Article", "FixedFont", 0, "Courier New, 80, 0, 0, 0,0,0"},  // 65
    {"Article", "UseFixedFont", 0, nullptr},  // 66
    {"Article", "WordWrap", 0, nullptr},  // 67
    {"Article", "ShowHeader", 0, nullptr},  // 68
    {"Article", "QuotedTextMarkers", 0, ">:|"},  // 69
    {"Article", "URLPattern", 0, "[a-zA-Z]+:/[^ \\t\\r\\n>)\\]\"']*[a-zA-Z0-9/]"},  // 70
    {"Article", "TabSpacing", 8, nullptr},  // 71
    {"Article", "SaveArticleFormat", 0, nullptr},  // 72
    {"Article", "SaveArticleSeparator", 0, "========\\n"},  // 73
    {"Article", "SaveArticleFields", 1, nullptr},  // 74
    {"Article", "SaveArticleFieldList", 0, "To,Newsgroups,Subject,From,Date,Cc,Bcc"},  // 75
    {"Article", "SaveArticleAppend", 0, nullptr},  // 76
    {"Article", "ImportUseXFolder", 1, nullptr},  // 77
    {"Article", "ImportCreateFolders", 1, nullptr},  // 78
    {"Article", "ImportFileMode", 0, nullptr},  // 79
    {"Article", "ImportFileFolder", 0, ""},  // 80
    {"Article", "PageDownMode", 0, nullptr},  // 81
    {"Article", "ShowFullAddress", 0, nullptr},  // 82
    {"Article", "NewsBaseFields", 0, ""},  // 83
    {"Article", "MailBaseFields", 0, "!to,!subject,!from,!date,cc,bcc"},  // 84
    {"Article", "NewsAllFields", 0, ""},  // 85
    {"Article", "MailAllFields", 0, ""},  // 86
    {"Attachment", "PartitionMode", 0, nullptr},  // 87
    {"Attachment", "PartitionLines", 900, nullptr},  // 88
    {"Attachment", "TextMode", 0, nullptr},  // 89
    {"Attachment", "FileMode", 0, "644"},  // 90
    {"Attachment", "NameConversionMode", 0, nullptr},  // 91
    {"Attachment", "SubjectPattern", 0, "[(\\[{ ][0-9]+ */ *[0-9]+[)\\]} ]|[(\\[{ ][0-9]+ *of *[0-9]+[)\\]} ]|[(\\[{ ][0-9]+ */ *[0-9]+$|[(\\[{ ][0-9]+ *of *[0-9]+$|"},  // 92
    {"Purging", "PurgeOnNewHeaders", 1, nullptr},  // 93
    {"Purging", "PurgeOnExit", 0, nullptr},  // 94
    {"Purging", "ConfirmPurgeOnExit", 1, nullptr},  // 95
    {"Purging", "PurgeByNumber", 1, nullptr},  // 96
    {"Purging", "AlwaysPurgeUnavailable", 1, nullptr},  // 97
    {"Purging", "CompressOnPurge", 0, nullptr},  // 98
    {"Purging", "CompressOnExit", 0, nullptr},  // 99
    {"Purging", "CompressPercent", 20, nullptr},  // 100
    {"Message", "UseFixedFont", 0, nullptr},  // 101
    {"Message", "WordWrap", 0, nullptr},  // 102
    {"Message", "IncludeOriginalText", 1, nullptr},  // 103
    {"Message", "QuoteForwardedText", 1, nullptr},  // 104
    {"Message", "QuotePrefix", 0, ">"},  // 105
    {"Message", "FollowUpString", 0, "On %date%, %from% wrote:\\n"},  // 106
    {"Message", "MailReplyString", 0, "On %date%, in %newsgroups% you wrote:\\n"},  // 107
    {"Message", "ForwardString", 0, "On %date%, in %newsgroups% %from% wrote:\\n"},  // 108
    {"Message", "MailReplyMailString", 0, "On %date%, you wrote:\\n"},  // 109
    {"Message", "ForwardMailString", 0, "On %date%, %from% wrote:\\n"},  // 110
    {"Message", "LineLength", 70, nullptr},  // 111
    {"Message", "SaveSentMessages", 1, nullptr},  // 112
    {"Message", "SendTagLine", 0, nullptr},  // 113
    {"Message", "GMTDates", 1, nullptr},  // 114
    {"Message", "CurrentGroupOnly", 0, nullptr},  // 115
    {"Message", "AllFields", 0, nullptr},  // 116
    {"Message", "ValidateAddresses", 1, nullptr},  // 117
    {"Message", "ShowAllFields", 0, nullptr},  // 118
    {"Directories", "Home", 0, ""},  // 119
    {"Directories", "Shared", 0, ""},  // 120
    {"Directories", "Attachments", 0, ""},  // 121
    {"Directories", "Files", 0, ""},  // 122
    {"Directories", "Signatures", 0, ""},  // 123
    {"Directories", "WAVFiles", 0, ""},  // 124
    {"Colors", "BrowserNormalColor", 0, "0,0,0"},  // 125
    {"Colors", "BrowserUnreadColor", 0, "255,0,0"},  // 126
    {"Colors", "BrowserSelectedUnreadColor", 0, "255,255,0"},  // 127
    {"Colors", "ArticleNormalColor", 0, "0,0,0"},  // 128
    {"Colors", "ArticleQuotedColor", 0, "0,0,255"},  // 129
    {"Confirm", "DeleteGroup", 1, nullptr},  // 130
    {"Confirm", "StopTasks", 1, nullptr},  // 131
    {"Confirm", "DeleteArticle", 1, nullptr},  // 132
    {"Confirm", "DeleteOpenMessage", 1, nullptr},  // 133
    {"Confirm", "DeleteOutboxMessage", 1, nullptr},  // 134
    {"Confirm", "CloseWithTasks", 1, nullptr},  // 135
    {"Confirm", "MarkAllRead", 1, nullptr},  // 136
    {"Confirm", "LaunchEXE", 1, nullptr},  // 137
    {"Confirm", "DefaultAction", 0, nullptr},  // 138
    {"Confirm", "FollowupPoster", 1, nullptr},  // 139
    {"TimeZone", "MinutesFromGMT", 0, "-480"},  // 140
    {"TimeZone", "ObserveDST", 1, nullptr},  // 141
    {"TimeZone", "AssumeLocal", 1, nullptr},  // 142
    {"TimeZone", "TimeZoneName", 0, nullptr},  // 143
    {"Print", "LeftMargin", 75, nullptr},  // 144
    {"Print", "TopMargin", 75, nullptr},  // 145
    {"Print", "RightMargin", 75, nullptr},  // 146
    {"Print", "BottomMargin", 75, nullptr},  // 147
    {"Print", "Fields", 1, nullptr},  // 148
    {"Print", "PageBreaks", 0, nullptr},  // 149
    {"Print", "Font", 0, "Times New Roman, 100, 0, 0, 0,0,0"},  // 150
    {"EMail", "Mode", 2, nullptr},  // 151
    {"EMail", "POPAccount", 0, ""},  // 152
    {"EMail", "SavePOPPassword", 0, nullptr},  // 153
    {"EMail", "POPPassword", 0, ""},  // 154
    {"EMail", "AlertBox", 1, nullptr},  // 155
    {"EMail", "AlertSound", 1, nullptr},  // 156
    {"EMail", "AlertSoundFile", 0, ""},  // 157
    {"EMail", "AutoCheck", 0, nullptr},  // 158
    {"EMail", "AutoCheckPeriod", 5, nullptr},  // 159
    {"EMail", "AutoCheckMode", 0, nullptr},  // 160
    {"EMail", "LeaveOnServer", 0, nullptr},  // 161
    {"EMail", "SkipLong", 0, nullptr},  // 162
    {"EMail", "SkipLongKBytes", 64, nullptr},  // 163
    {"EMail", "SkipLongLines", 20, nullptr},  // 164
    {"EMail", "AutoDecode", 1, nullptr},  // 165
    {"EMail", "AutoDecodeDirectory", 0, ""},  // 166
    {"EMail", "MaxSMTPSessions", 2, nullptr},  // 167
    {"EMail", "SMTPAlways", 0, nullptr},  // 168
    {"Spelling", "AlwaysSuggest", 1, nullptr},  // 169
    {"Spelling", "CheckRepeatedWords", 1, nullptr},  // 170
    {"Spelling", "IgnoreNumeric", 1, nullptr},  // 171
    {"Spelling", "IgnoreUpperCase", 1, nullptr},  // 172
    {"Spelling", "IgnoreQuotedLines", 1, nullptr},  // 173
    {"Timing", "GetHostByNameTimeout", 90, nullptr},  // 174
    {"Timing", "ConnectTimeout", 60, nullptr},  // 175
    {"Timing", "ResponseTimeout", 180, nullptr},  // 176
    {"Timing", "PostResponseTimeout", 360, nullptr},  // 177
    {"Timing", "SendTimeout", 10, nullptr},  // 178
    {"Timing", "PostTimeout", 60, nullptr},  // 179
    {"Timing", "SplashTime", 5, nullptr},  // 180
    {"Timing", "SMTPSessionTimeout", 300, nullptr},  // 181
    {"Debugging", "VerboseLog", 0, nullptr},  // 182
    {"Debugging", "WinsockLog", 0, nullptr},  // 183
    {"Debugging", "AppendLog", 0, nullptr},  // 184
    {"Debugging", "TraceLog", 0, nullptr},  // 185
    {"Debugging", "FileLog", 0, nullptr},  // 186
    {"Debugging", "TraceHelp", 0, nullptr},  // 187
    {"Debugging", "ShowUID", 0, nullptr},  // 188
    {"Debugging", "ShowArticleDetail", 0, nullptr},  // 189
    {"Debugging", "ShowMemUsage", 0, nullptr},  // 190
    {"Debugging", "EnableTrace", 0, nullptr},  // 191
    {"Debugging", "EnableMenu", 0, nullptr},  // 192
    {"Debugging", "ShowBuild", 0, nullptr},  // 193
    {"Support", "BetaReportAddress", 0, ""},  // 194
    {"Support", "SupportQuestionAddress", 0, ""},  // 195
  };
  // Each call returns the same array, built during the first call and kept until the program ends,
  // so a change made through the pointer is seen by all later callers. Nothing checks the index
  // here: an id used with the pointer must lie in 0 to kSettingCount - 1.
  return table;
}
