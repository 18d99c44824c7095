/*
 * Hands a table of control ids and settings to CheckBoxPage, which does the rest of the work.
 */
#include "config/nav_page.h"

#include "foundation/setting_ids.h"

// A box is tied to its setting by the id in its row, not by position: 109 stands between 103 and
// 104.
NavPage::NavPage()
    : CheckBoxPage(kTemplateId, {{101, Setting::BrowserCollapseThreads},
                                 {102, Setting::BrowserExpandNewThread},
                                 {103, Setting::BrowserSubjectThreading},
                                 {109, Setting::BrowserNewSubjectStartsNewThread},
                                 {104, Setting::BrowserViewLaunchesBinary},
                                 {105, Setting::BrowserNextStaysInPane},
                                 {106, Setting::BrowserMarkSkipsToNextUnread},
                                 {107, Setting::BrowserWatchSkipsToNextUnread},
                                 {108, Setting::BrowserSkipGroupMarksRead}}) {}
