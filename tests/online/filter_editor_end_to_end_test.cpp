// End to end: a filter made in the Inbound Email dialog's editor files a message that the
// scripted POP3 server delivers into its folder, and the rest still go to the inbox.
#include <gtest/gtest.h>

#include "config/inbound_email_dlg.h"
#include "foundation/ini_paths.h"
#include "online/mail_mgr.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_window.h"
#include "store/article_list.h"
#include "store/group_file.h"
#include "tests/online/mail_fixture.h"
#include "tests/support/dialog_run.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/scripted_dialog.h"
#include "tests/support/scripted_peer.h"
#include "toolkit/property_dialog.h"
#include "toolkit/property_page.h"

namespace {

// The folders' positions in the list that the fixture writes below.
constexpr LONG kInbox = 0;
constexpr LONG kLists = 1;

void SelectInCombo(HWND dialog, int id, const char* text) {
  // The search from -1 covers the whole list and wants the full text. A missing entry gives a
  // negative row, which stops here before anything is selected.
  const auto row = SendDlgItemMessage(dialog, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  ASSERT_GE(row, 0) << text;
  SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

class FilterEditorEndToEndTest : public MailFixture {
 protected:
  FilterEditorEndToEndTest() {
    WriteGroupFiles({{"Inbox", kGroupFolder, 2}, {"Lists", kGroupFolder, 3}});
    SetRunDocMgr(&docs);
  }
  // The global pointer is cleared so that it does not outlive this test's documents.
  ~FilterEditorEndToEndTest() override { SetRunDocMgr(nullptr); }

  std::uint32_t CountIn(LONG folder) {
    ArticleListView list(docs, MailMgr::FolderRef(folder), true);
    return list->GetCount();
  }
};

TEST_F(FilterEditorEndToEndTest, AFilterMadeInTheEditorFilesTheDeliveredMessage) {
  // The scripts are nested because the dialogs are: the outer one runs in the Inbound Email dialog
  // and sets up the inner one before it presses the button that opens the editor.
  OnNextDialog(
      [](HWND window) {
        auto* dialog = dynamic_cast<TPropertyDialog*>(TWindow::GetWindowPtr(window));
        ASSERT_NE(dialog, nullptr);
        dialog->SelectPage(2);
        // Lets the page change finish before the new page's handle is taken.
        Settle();
        HWND page = dialog->GetPage()->GetHandle();
        OnNextDialog(
            [](HWND editor) {
              SelectInCombo(editor, 103, "From");
              // A part of the sender's address is enough to match, and only message 2 of the three
              // has it.
              SetDlgItemText(editor, 101, "sender2@");
              SelectInCombo(editor, 102, "Lists");
              PressButton(editor, IDOK);
            },
            "Add Email Filter");
        PressButton(page, 104);
        // Reached once the editor has closed; this OK is what makes the dialog keep the new
        // filter.
        PressButton(window, IDOK);
      },
      "Inbound Email");
  RunInboundEmailDlg(nullptr);
  ASSERT_EQ(MailMgr::Get().Filters().size(), 2u);

  ScriptedPeer peer;
  Login(peer);
  // Three messages of 150 bytes each agree with the total of 450 in the STAT reply.
  peer.Expect("STAT").Line("+OK 3 450").Expect("LIST").Line("+OK").Line("1 150").Line("2 150").Line("3 150").Line(".");
  for (int n = 1; n <= 3; ++n) {
    const std::string k = std::to_string(n);
    // Each message must be deleted right after it is fetched, before the next RETR.
    peer.Expect("RETR " + k).Line("+OK").Send(TestMessage(n)).Expect("DELE " + k).Line("+OK");
  }
  peer.Expect("QUIT").Line("+OK").ExpectClosed();
  Check(peer);
  // Message 2 went to Lists, and messages 1 and 3, which no made filter matches, to the inbox.
  EXPECT_EQ(CountIn(kLists), 1u);
  EXPECT_EQ(CountIn(kInbox), 2u);
}

}  // namespace
