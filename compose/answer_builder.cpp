/*
 * Builds the header fields and body of a new message, then hands them to a compose window.
 * Follow-ups, replies and forwards load the article through SourceArticle, which reads its header
 * first and so leaves the reader at the body, where quoting goes on. A cancel needs only the
 * article's row. A builder refuses by returning an empty optional, for which Open does nothing.
 */
#include "compose/answer_builder.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "compose/followup_poster_dlg.h"
#include "compose/msg_win.h"
#include "compose/quoting.h"
#include "compose/reply_fields.h"
#include "foundation/message_box.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/stream_file.h"
#include "foundation/stream_store.h"
#include "store/adrs_parser.h"
#include "store/article_item.h"
#include "store/article_list.h"
#include "store/def_group_props.h"
#include "store/msg_scanner.h"

namespace {

constexpr unsigned kBodyCapacity = 2048;
constexpr UINT kMsgNotYourPost = 4742;

// The article being answered: its row and, when its body is stored, its header fields, with
// the reader left at the start of its body.
class SourceArticle {
 public:
  SourceArticle(ArticleList& list, long position)
      : row(list.GetItem(position, position + 1)), body(list.OpenBody(position)) {
    // Without a stored body the fields stay empty, and the answers fall back on what the row and
    // the list provide.
    if (!body) return;
    stream = std::make_unique<IStreamStore>(*body);
    reader.Attach(stream.get());
    reader.ReadFields(fields);
  }

  bool HasBody() const { return body != nullptr; }
  // The author's address for an answer: Reply-To, else the row's From text.
  std::string AuthorAddress() const {
    std::string address;
    // The blank test keeps a Reply-To that is present but empty from hiding the row's author. A
    // null author becomes empty text, since a std::string cannot be built from null.
    if (fields.IsBlank(kFieldReplyTo) || !fields.Get(kFieldReplyTo, address)) address = row.author ? row.author : "";
    return address;
  }

  const ArticleItem row;
  MsgFields fields;
  MSGScanner reader;

 private:
  // Declared before stream, which is built on it, so that stream is destroyed first.
  std::unique_ptr<IStreamFile> body;
  std::unique_ptr<IStreamStore> stream;
};

bool IsInList(ArticleList& list, long position) {
  return position >= 0 && position < static_cast<long>(list.GetCount());
}

// Finds the word in any mix of cases. The unsigned char parameter keeps bytes above 127 from
// reaching tolower as negative values.
bool ContainsPoster(const std::string& text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("poster") != std::string::npos;
}

PreparedAnswer NewAnswer(bool mail) {
  return PreparedAnswer{mail, Ptr<MsgFields>(new MsgFields), Ptr<TextBuf>(new TextBuf(kBodyCapacity))};
}

// Subject and References of an answer to the source.
void SetReplyFields(const SourceArticle& source, MsgFields& fields) {
  fields.Set(kFieldSubject, MakeReplySubject(source.row.subject));
  BuildReferences(source.row, source.fields, fields);
}

// Without a stored body the answer's text stays as NewAnswer made it. The source is not const
// because quoting reads on through its reader.
void QuoteSource(SourceArticle& source, PreparedAnswer& answer, bool reply, int attributionSetting,
                 const std::string& groupName) {
  if (source.HasBody())
    QuoteSourceText(source.reader, source.fields, *answer.text, source.row, reply, attributionSetting, groupName);
}

void Open(const std::optional<PreparedAnswer>& answer) {
  if (answer) OpenNewMsgWin(answer->mail, answer->fields, answer->text);
}

}  // namespace

PreparedAnswer BuildNewPost(ArticleList& list) {
  PreparedAnswer answer = NewAnswer(false);
  if (!list.IsFolder()) {
    // The group's Newsgroups property wins over the list's name; a folder gets no Newsgroups field
    // at all.
    const std::string newsgroups = list.GetGroupProps(true).GetFieldValue(kFieldNewsgroups);
    answer.fields->Set(kFieldNewsgroups, newsgroups.empty() ? list.GetName() : newsgroups);
  }
  return answer;
}

std::optional<PreparedAnswer> BuildFollowUp(ArticleList& list, long position) {
  if (!IsInList(list, position)) return std::nullopt;
  SourceArticle source(list, position);
  if (source.row.mailMessage) return std::nullopt;

  const std::string groupName = list.GetName();
  bool mail = false;
  std::string newsgroups;
  std::string followupTo;
  // The destination comes from the first case that fits: the article's Followup-To, then this
  // group's name if the article has no Newsgroups or the setting asks for the current group only,
  // and last the article's own Newsgroups. A Followup-To of "poster" turns the answer into e-mail,
  // while "comp.lang.c" posts there, whatever the setting says. In a folder the second case is
  // skipped, because its name is not a newsgroup.
  if (source.fields.Get(kFieldFollowupTo, followupTo)) {
    mail = ContainsPoster(followupTo);
    newsgroups = mail ? groupName : followupTo;
  } else if (!list.IsFolder() &&
             (!source.fields.Has(kFieldNewsgroups) || GetIntParam(Setting::MessageCurrentGroupOnly))) {
    newsgroups = groupName;
  } else {
    source.fields.Get(kFieldNewsgroups, newsgroups);
  }

  PreparedAnswer answer = NewAnswer(mail);
  MsgFields& fields = *answer.fields;
  if (!newsgroups.empty()) fields.Set(kFieldNewsgroups, newsgroups);
  const std::string author = source.AuthorAddress();
  if (!mail) fields.Set(kFieldXCCAuthorTo, author);
  // A news follow-up has the author in kFieldXCCAuthorTo in any case; To is filled in only for
  // e-mail or when the group's properties ask for a copy to the author.
  if (mail || list.GetGroupProps(true).GetCopyToAuthor()) fields.Set(kFieldTo, author);
  SetReplyFields(source, fields);

  if (mail && GetIntParam(Setting::ConfirmFollowupPoster)) ShowFollowupPosterDlg();
  QuoteSource(source, answer, true, mail ? Setting::MessageMailReplyString : Setting::MessageFollowUpString, groupName);
  return answer;
}

// Unlike BuildFollowUp, this accepts e-mail rows as well, and the answer is always in the mail
// form.
std::optional<PreparedAnswer> BuildReplyOrForward(ArticleList& list, long position, bool reply) {
  if (!IsInList(list, position)) return std::nullopt;
  SourceArticle source(list, position);
  PreparedAnswer answer = NewAnswer(true);
  MsgFields& fields = *answer.fields;
  // A forward starts with an empty To, as its recipient is not known from the article.
  fields.Set(kFieldTo, reply ? source.AuthorAddress() : std::string());
  const std::string groupName = list.GetName();
  // The mail form does not show Newsgroups; it picks the group's properties for the window.
  if (!list.IsFolder()) fields.Set(kFieldNewsgroups, groupName);
  SetReplyFields(source, fields);

  const bool mailRow = source.row.mailMessage != 0;
  // The attribution depends on both the action and the kind of source: forwarding an e-mail
  // message uses MessageForwardMailString, replying to a news article MessageMailReplyString.
  const int attribution = reply ? (mailRow ? Setting::MessageMailReplyMailString : Setting::MessageMailReplyString)
                                : (mailRow ? Setting::MessageForwardMailString : Setting::MessageForwardString);
  QuoteSource(source, answer, reply, attribution, groupName);
  return answer;
}

std::optional<PreparedAnswer> BuildCancel(ArticleList& list, long position) {
  if (!IsInList(list, position)) return std::nullopt;
  const ArticleItem row = list.GetItem(position, position + 1);
  const std::string own = list.GetGroupProps(true).GetFieldValue(kFieldFrom);
  // Ownership is decided by comparing the row's author with the From value in the group's
  // properties.
  if (!IsSameAddress(row.author ? row.author : "", own.c_str())) {
    ResourceMessageBox(MB_ICONEXCLAMATION, 0, 0, kMsgNotYourPost);
    return std::nullopt;
  }
  PreparedAnswer answer = NewAnswer(false);
  MsgFields& fields = *answer.fields;
  fields.Set(kFieldNewsgroups, list.GetName());
  // The Control field names the article to cancel: a messageId of M1 gives "cancel M1". Null row
  // texts become empty here and in the subject.
  fields.Set(kFieldControl, std::string("cancel ") + (row.messageId ? row.messageId : ""));
  fields.Set(kFieldSubject, "Cancel \"" + std::string(row.subject ? row.subject : "") + "\"");
  return answer;
}

// BuildNewPost cannot refuse, so its result converts to a filled optional and Open goes on to the
// compose window.
void ComposeNewPost(ArticleList& list) { Open(BuildNewPost(list)); }
void ComposeFollowUp(ArticleList& list, long position) { Open(BuildFollowUp(list, position)); }
void ComposeReplyOrForward(ArticleList& list, long position, bool reply) {
  Open(BuildReplyOrForward(list, position, reply));
}
void ComposeCancel(ArticleList& list, long position) { Open(BuildCancel(list, position)); }
