/*
 * Ties ten check boxes to ten settings and leaves showing, reading and saving to CheckBoxPage.
 */
#include "config/confirmation_page.h"

#include "foundation/setting_ids.h"

// Each pair is a control id and its setting. Id 107 comes last, out of numeric order, so match a
// box to its setting by the id in the pair and not by its place.
ConfirmationPage::ConfirmationPage()
    : CheckBoxPage(kTemplateId, {{101, Setting::ConfirmDeleteOutboxMessage},
                                 {102, Setting::ConfirmDeleteArticle},
                                 {103, Setting::ConfirmDeleteGroup},
                                 {104, Setting::ConfirmDeleteOpenMessage},
                                 {105, Setting::ConfirmStopTasks},
                                 {106, Setting::ConfirmCloseWithTasks},
                                 {108, Setting::ConfirmMarkAllRead},
                                 {109, Setting::ConfirmLaunchEXE},
                                 {110, Setting::ConfirmFollowupPoster},
                                 {107, Setting::ConfirmDefaultAction}}) {}
