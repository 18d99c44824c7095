/*
 * Ties the posting controls to their settings through three field tables, for numbers, check boxes
 * and texts. Showing, reading and saving pass over all three, so a new control of one of these
 * kinds needs a table row and no change in the methods.
 */
#include "config/messages_page.h"

#include "foundation/setting_ids.h"
#include "toolkit/num_edit.h"

namespace {

constexpr LONG kShortestLine = 10;
constexpr LONG kLongestLine = 1000;
constexpr UINT kPrefixLimit = 19;
constexpr UINT kIntroductionLimit = 199;

}  // namespace

// Rows pair a control with its setting; text rows add the longest text allowed, 19 characters for
// the quote prefix and 199 for the introductions.
MessagesPage::MessagesPage()
    : ConfigPage(kTemplateId),
      lineLength({{new NumEdit(this, 105, false, kShortestLine, kLongestLine), Setting::MessageLineLength}}),
      checks({{106, Setting::MessageSaveSentMessages},
              {102, Setting::MessageIncludeOriginalText},
              {107, Setting::MessageQuoteForwardedText},
              {109, Setting::MessageValidateAddresses}}),
      texts({{103, Setting::MessageQuotePrefix, kPrefixLimit},
             {104, Setting::MessageFollowUpString, kIntroductionLimit},
             {101, Setting::MessageMailReplyString, kIntroductionLimit},
             {108, Setting::MessageForwardString, kIntroductionLimit},
             {110, Setting::MessageMailReplyMailString, kIntroductionLimit},
             {111, Setting::MessageForwardMailString, kIntroductionLimit}}) {}

void MessagesPage::SetupWindow() {
  ConfigPage::SetupWindow();
  lineLength.Show();
  checks.Show(*this);
  texts.Show(*this);
}

bool MessagesPage::ApplyData() {
  lineLength.Read();
  checks.Read(*this);
  texts.Read(*this);
  return true;
}

void MessagesPage::SaveSettings() {
  lineLength.Save();
  checks.Save();
  texts.Save();
}
