/*
 * Turns the facts of one message, plus a snapshot of the settings, into the text that follows the
 * message body. CurrentArticleTextSettings takes that snapshot; the other two functions read no
 * settings themselves, so one snapshot gives consistent answers. An empty string means that there
 * is nothing to append.
 */
#include "browser/article_pane_text.h"

#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "store/article_item.h"

namespace {

constexpr unsigned kNoLongerAvailable = 4629;
constexpr unsigned kRetrieving = 4630;
constexpr unsigned kEnterLaunches = 4631;
constexpr unsigned kDoubleClickLaunches = 4632;
constexpr unsigned kRetrieveOrMark = 4633;
constexpr unsigned kRetrieveMarked = 4634;
constexpr unsigned kMarkOnly = 4635;
constexpr unsigned kMarkedOnly = 4636;
constexpr unsigned kAttachmentDeleted = 4876;

}  // namespace

ArticleTextSettings CurrentArticleTextSettings(bool online) {
  ArticleTextSettings settings;
  settings.online = online;
  settings.autoView = GetIntParam(Setting::OnlineAutoView);
  settings.viewLaunchesBinary = GetIntParam(Setting::BrowserViewLaunchesBinary) != 0;
  settings.showDetail = GetIntParam(Setting::DebuggingShowArticleDetail) != 0;
  return settings;
}

// Online is enough by itself. Offline it takes both autoView 0 and a message that is no binary
// file, so autoView 1 offline gives false for either kind.
bool CanRetrieveNow(const ArticleTextFacts& facts, const ArticleTextSettings& settings) {
  return settings.online || (settings.autoView == 0 && !facts.binaryFile);
}

std::string ArticleExtraText(const ArticleTextFacts& facts, const ArticleTextSettings& settings) {
  if (facts.displayState == ArticleItem::kNoArticle) return std::string();
  // The details replace the explanation instead of joining it; only kNoArticle, handled above,
  // stays empty.
  if (settings.showDetail)
    return FormatString("Stat: %d\r\nThread: %d\r\nNum: %lu\r\nUID: %lu\r\n", facts.displayState, facts.threadRole,
                        static_cast<unsigned long>(facts.number), static_cast<unsigned long>(facts.headerBlock));
  switch (facts.displayState) {
    case 1:
      if (!facts.binaryFile) return std::string();
      return ResourceString(settings.viewLaunchesBinary ? kEnterLaunches : kDoubleClickLaunches);
    case 2:
      return ResourceString(facts.folder ? kAttachmentDeleted : kNoLongerAvailable);
    case ArticleItem::kBeingRetrieved:
      return ResourceString(kRetrieving);
    case 0:
    case ArticleItem::kMarkedForRetrieval: {
      const bool marked = facts.displayState == ArticleItem::kMarkedForRetrieval;
      // Two answers pick one of four texts: marked and fetchable now gives kRetrieveMarked,
      // unmarked and not fetchable gives kMarkOnly.
      const unsigned id = CanRetrieveNow(facts, settings) ? (marked ? kRetrieveMarked : kRetrieveOrMark)
                                                          : (marked ? kMarkedOnly : kMarkOnly);
      return FormatResourceString(id, static_cast<unsigned long>(facts.lines));
    }
    default:
      return std::string();
  }
}
