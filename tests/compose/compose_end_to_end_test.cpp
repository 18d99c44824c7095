// Answers in the running application: the pane commands open compose windows of the answer's
// form, and a follow-up with an e-mail copy to its author is composed in its window, queued in
// the outbox, posted to a scripted news server and mailed to a scripted mail server on 127.0.0.1
// by the application's own task manager, and its outbox record ends sent.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "browser/newsread/news_reader_app.h"
#include "compose/answer_builder.h"
#include "compose/compose_layout.h"
#include "compose/msg_win.h"
#include "compose/msg_win_client.h"
#include "foundation/app_services.h"
#include "foundation/ini_param.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/task_mgr.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/mdi_client.h"
#include "platform/framework/window.h"
#include "platform/win/message_box_test_hook.h"
#include "store/article_list.h"
#include "store/def_group_props.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_file_view.h"
#include "store/group_rec.h"
#include "store/out_box.h"
#include "store/out_box_view.h"
#include "tests/compose/compose_fixture.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/expected_helo.h"
#include "tests/support/message_pump.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/scripted_peer.h"

namespace {

// An answer is followed from the stored article to the servers' transcripts. The fixture writes
// the group and article files before the application opens them; a compose function then builds
// the answer from the article list and opens its window. Sending later puts a record in the
// outbox, and this menu command, sent to the main window, starts the transfer. The tests pump
// messages wherever they wait, since windows and connections make progress through the message
// loop.
constexpr UINT kCmPostOutBox = 4384;

class ComposeEndToEndTest : public ::testing::Test {
 protected:
  IniFixture ini;
  // A member initializer, so that the files are written after the INI fixture is set up and before
  // the document manager and the application, declared below, are constructed. The stored articles
  // are one by somebody else, one by the user and one e-mail message.
  bool written = [] {
    WriteGroupFiles({{"alt.test", kGroupSubscribed, 4}});
    std::vector<TestArticle> articles(3);
    articles[0].subject = "Hello";
    articles[0].author = "Joe <joe@example.org>";
    articles[0].body =
        "Newsgroups: alt.test\r\nFrom: Joe <joe@example.org>\r\nDate: Mon, 21 Dec 2026 09:00:00 GMT\r\n"
        "Subject: Hello\r\n\r\nfirst line\r\n.dot line\r\n-- \r\nJoe\r\n";
    articles[1].subject = "Mine";
    // The same address as the profile's below, which is what lets the user cancel this post.
    articles[1].author = "Me <me@example.net>";
    articles[2].subject = "By mail";
    articles[2].flags = kArticleIsMail;
    WriteArticleDatabase(4, articles);
    return true;
  }();
  DocMgr documents;
  NewsReaderApp app{documents};
  RecordingDialogs dialogs;
  ScriptedPeer news;
  ScriptedPeer mail;

  ComposeEndToEndTest() {
    app.InitMainWindow();
    GetMainWindow()->Create();
    // The task manager gets the recording dialogs once the main window exists, so errors during a
    // transfer are collected as text for the tests to read.
    GetTaskMgr().SetDialogs(&dialogs);
    SetStringParam(Setting::ProfileFullName, "Me");
    SetStringParam(Setting::ProfileEMailAddress, "me@example.net");
    SetIntParam(Setting::OnlineUseGetHostName, 1);
    // Reloaded after the profile is set, so that the group defaults are taken from the new
    // settings.
    DefGroupProps::ReloadDefaults();
  }
  // Connections are shut down, and the session given up to two seconds to end, while the dialogs
  // are still attached; they are detached before the fixture destroys them. Clearing the address
  // and reloading the defaults keeps this profile out of later tests.
  ~ComposeEndToEndTest() override {
    GetTaskMgr().DisconnectAll(false, true);
    PumpMessagesUntil([] { return !GetTaskMgr().Session(); }, 2000);
    GetTaskMgr().SetDialogs(nullptr);
    SetStringParam(Setting::ProfileEMailAddress, "");
    DefGroupProps::ReloadDefaults();
  }

  // Both scripts are complete before the peers start. Each Expect names the client's next command
  // and the Line after it is the reply; a lone dot ends the message text in both protocols. The
  // mail script expects the bare address of the author, without the name shown in the To field.
  void StartServers() {
    news.Line("200 news").Expect("MODE READER").Line("200 ok");
    news.Expect("POST").Line("340 send article").ExpectUntil(".").Line("240 article posted");
    news.Expect("QUIT").Line("205 bye").ExpectClosed();
    mail.Line("220 mail ready").Expect(ExpectedHelo()).Line("250 hello");
    mail.Expect("MAIL From: <me@example.net>").Line("250 sender ok");
    mail.Expect("RCPT To: <joe@example.org>").Line("250 recipient ok");
    mail.Expect("DATA").Line("354 go ahead").ExpectUntil(".").Line("250 queued");
    mail.Expect("QUIT").Line("221 bye").ExpectClosed();
    news.Start();
    mail.Start();
    SetStringParam(Setting::ServersNewsServer, "127.0.0.1");
    // The setting is a signed 16-bit number, so a port such as 50000 is held as -15536.
    SetIntParam(Setting::ServersNNTPPort, static_cast<std::int16_t>(news.Port()));
    SetStringParam(Setting::ServersMailServer, "127.0.0.1");
    SetIntParam(Setting::ServersSMTPPort, static_cast<std::int16_t>(mail.Port()));
    // The peers' ports are the kernel's, above 32767: they reach the connections through the
    // INI file, written as the numbers they are.
    FlushSettings();
    // The file must hold the unsigned number: 50000, not -15536. Unloading then drops the value in
    // memory, so that the next use reads it from the file.
    for (const auto& [id, port] : {std::pair{Setting::ServersNNTPPort, news.Port()}, std::pair{Setting::ServersSMTPPort, mail.Port()}}) {
      EXPECT_GT(port, 32767);
      EXPECT_EQ(IniValue("Servers", GetIniParam(id).Key()), std::to_string(port));
      GetIniParam(id).Unload();
    }
  }
  // The group copies follow-ups to their authors, so the answer also has an e-mail part.
  void CopyFollowUpsToAuthors(ArticleList& list) {
    // The properties are read, changed and written back, which keeps the rest of them. The group
    // must be set to its own posting values, or the defaults would apply instead of the copy flag.
    DefGroupProps props = list.GetGroupProps(false);
    props.UseDefaultPosting = DefGroupProps::kOwnValues;
    props.CopyToAuthor = 1;
    list.SetGroupProps(props);
  }
  static TMDIClient& Client() { return *dynamic_cast<TDecoratedMDIFrame&>(*GetMainWindow()).GetMDIClient(); }
  // Null when no child window is active or the active one is not a compose window; the tests also
  // use this to see that a window has closed.
  static MsgWin* Active() { return dynamic_cast<MsgWin*>(Client().GetActiveMDIChild()); }
  // Gives -1 when the record cannot be read, so a wait can poll it without a separate check.
  int State(OutBox& box, LONG i) {
    OutBoxRec record;
    return box.ReadRecord(i, record) ? record.GetState() : -1;
  }
};

TEST_F(ComposeEndToEndTest, AFollowUpIsPostedAndMailedAndItsRecordMarkedSent) {
  // The servers and their settings come first, so they are in place before any connection is made.
  StartServers();
  OutBoxView outbox(documents);
  {
    ArticleListView list(documents, GroupFileView(documents).GetArticleListDocId(0), true);
    // Done before the follow-up is composed, since the answer takes its e-mail recipient from the
    // group's properties at that time.
    CopyFollowUpsToAuthors(*list.GetList());
    ComposeFollowUp(*list.GetList(), 0);
  }
  MsgWin* window = Active();
  ASSERT_NE(window, nullptr);
  // The window keeps the form of a news post even though its e-mail field is filled in.
  EXPECT_FALSE(window->GetMsgClient().GetLayout().mail);
  EXPECT_EQ(Text(window, ComposeCtl::kEmailTo), "Joe <joe@example.org>");
  Click(window, ComposeCtl::kSendLater);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Active() == nullptr; }, 2000));
  ASSERT_EQ(outbox.GetOutBox()->GetCount(), 1);
  // Sending later closes the window and leaves the record queued; nothing has gone to a server
  // yet.
  EXPECT_EQ(State(*outbox.GetOutBox(), 0), kOutBoxQueued);

  SendMessage(GetMainWindow()->GetHandle(), WM_COMMAND, kCmPostOutBox, 0);
  // An error ends the wait too, so a failed transfer is reported at once with the peers' messages
  // instead of after ten seconds.
  ASSERT_TRUE(PumpMessagesUntil([&] { return State(*outbox.GetOutBox(), 0) == kOutBoxSent || !dialogs.errors.empty(); },
                                10000))
      << dialogs.errors << news.Failure() << mail.Failure();
  EXPECT_EQ(dialogs.errors, "");
  OutBoxRec record;
  ASSERT_TRUE(outbox.GetOutBox()->ReadRecord(0, record));
  // One record covers both deliveries, and each has its own flag.
  EXPECT_TRUE(record.Has(kOutBoxPosted));
  EXPECT_TRUE(record.Has(kOutBoxMailed));

  // Disconnecting makes both connections send the QUIT that ends their scripts. Messages are
  // pumped until both slots are empty, and only then are the peers waited for.
  GetTaskMgr().DisconnectAll(false, false);
  EXPECT_TRUE(PumpMessagesUntil([] {
    return !GetTaskMgr().Connection(TaskMgr::kNewsSlot) && !GetTaskMgr().Connection(TaskMgr::kMailSlot);
  }));
  EXPECT_TRUE(news.Wait()) << news.Failure();
  EXPECT_TRUE(mail.Wait()) << mail.Failure();
  // The post and its e-mail copy must agree in subject, reference and quoted text. Each quoted
  // line gets ">" in front, so ".dot line" no longer begins with a dot.
  for (const std::string& sent : {news.Transcript(), mail.Transcript()}) {
    EXPECT_NE(sent.find("Subject: Re: Hello\r\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("References: <0@test>\r\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("\r\n\r\nOn Mon, 21 Dec 2026 09:00:00 GMT, Joe <joe@example.org> wrote:\r\n\r\n"
                        ">first line\r\n>.dot line\r\n>-- \r\n>Joe\r\n"),  // the signature's line keeps its blank
              std::string::npos)
        << sent;
  }
  EXPECT_NE(news.Transcript().find("Newsgroups: alt.test\r\n"), std::string::npos);
  EXPECT_NE(mail.Transcript().find("To: Joe <joe@example.org>\r\n"), std::string::npos) << mail.Transcript();
}

TEST_F(ComposeEndToEndTest, TheCommandsOpenAComposeWindowOfTheAnswersForm) {
  ArticleListView view(documents, GroupFileView(documents).GetArticleListDocId(0), true);
  ArticleList& list = *view.GetList();
  struct Case {
    std::function<void()> command;
    bool mail;
    const char* caption;
  } cases[] = {
      {[&] { ComposeNewPost(list); }, false, "No Subject"},
      {[&] { ComposeFollowUp(list, 0); }, false, "Re: Hello"},
      {[&] { ComposeReplyOrForward(list, 0, true); }, true, "Re: Hello"},
      {[&] { ComposeReplyOrForward(list, 0, false); }, true, "Re: Hello"},
      {[&] { ComposeCancel(list, 1); }, false, "Cancel \"Mine\""},
  };
  for (const Case& c : cases) {
    // Windows from earlier cases stay open, so each case checks for exactly one more than before.
    const std::size_t before = Client().GetMDIChildren().size();
    c.command();
    PumpMessagesFor(5);
    ASSERT_EQ(Client().GetMDIChildren().size(), before + 1) << c.caption;
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->GetMsgClient().GetLayout().mail, c.mail) << c.caption;
    EXPECT_STREQ(Active()->GetCaption(), c.caption);
  }
  // Nothing opens for a follow-up to an e-mail message or a cancel of somebody else's post.
  const std::size_t open = Client().GetMDIChildren().size();
  // Article 2 is an e-mail message, so the command ends without a window or a message box.
  ComposeFollowUp(list, 2);
  // The answer is queued beforehand because the box is modal and would otherwise wait for a user.
  // The single box counted below belongs to the refused cancel.
  QueueMessageBoxAnswer(IDOK);
  ComposeCancel(list, 0);
  EXPECT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(Client().GetMDIChildren().size(), open);
  // The open windows go with the main frame.
}

}  // namespace
