// The compose form's fields: the field list with its defaults, Use Default, the signature
// choice, the send buttons and the caption.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "compose/compose_layout.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/common_dialog_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/windows.h"
#include "store/def_group_props.h"
#include "store/out_box_rec.h"
#include "store/signature_table.h"
#include "tests/compose/compose_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/screenshot.h"
#include "toolkit/dialog_helpers.h"

namespace {

using namespace ComposeCtl;

HWND Item(MsgWin* window, int id) { return GetDlgItem(window->GetMsgClient().GetHandle(), id); }

// List boxes and combo boxes answer to different messages, so combo must match the control.
// Neither text message takes a buffer size, so 1100 must be enough for the longest row. If the
// count is an error, -1, the result is empty.
std::vector<std::string> Rows(MsgWin* window, int id, bool combo = false) {
  HWND control = Item(window, id);
  std::vector<std::string> rows;
  const int count = static_cast<int>(SendMessage(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[1100] = {};
    SendMessage(control, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    rows.emplace_back(text);
  }
  return rows;
}

// Gives the first row that starts with prefix, or -1. Since a row holds its columns separated by
// tabs, a prefix such as "Organization\tDefault" tests the name and the second column together.
int RowOf(MsgWin* window, const std::string& prefix) {
  const std::vector<std::string> rows = Rows(window, kFieldList);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
  return -1;
}

// As the user does it: the list's selection changes and it tells the form.
void SelectRow(MsgWin* window, const std::string& prefix) {
  const int row = RowOf(window, prefix);
  ASSERT_GE(row, 0) << prefix;
  SendMessage(Item(window, kFieldList), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  // Setting the selection by message sends no notification to the parent, so the form would go on
  // showing the old field. The notification is therefore sent by hand. If the row is missing, the
  // assertion above leaves this function but not the calling test.
  SendMessage(window->GetMsgClient().GetHandle(), WM_COMMAND, MAKEWPARAM(kFieldList, LBN_SELCHANGE),
              reinterpret_cast<LPARAM>(Item(window, kFieldList)));
}

// No notification is sent here, so the form has to read the combo's selection itself when it saves
// or checks for changes. An entry that is not in the list leaves the selection as it was.
void ChooseSignature(MsgWin* window, const std::string& entry) {
  HWND combo = Item(window, kSignature);
  const std::vector<std::string> rows = Rows(window, kSignature, true);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i] == entry) SendMessage(combo, CB_SETCURSEL, i, 0);
}

// With nothing selected the index is -1 and the result is empty, which differs from the entry
// "[None]".
std::string SelectedSignature(MsgWin* window) {
  const int row = static_cast<int>(SendMessage(Item(window, kSignature), CB_GETCURSEL, 0, 0));
  return row < 0 ? std::string() : Rows(window, kSignature, true)[static_cast<std::size_t>(row)];
}

TEST(MsgWinFields, TheListShowsTheMessagesFieldsAndTheDefaultsOfTheOthers) {
  ComposeFixture f;
  SetStringParam(Setting::ProfileOrganization, "Kolvi Lab");
  // Must follow the change of the setting: the defaults shown in the list come from what is loaded
  // here.
  DefGroupProps::ReloadDefaults();
  MsgFields fields = NewsFields();
  fields.Set(kFieldKeywords, "tea");
  MsgWin* window = f.Open(false, fields);
  const std::vector<std::string> rows = Rows(window, kFieldList);
  EXPECT_EQ(rows.size(), 11u) << "Approved and Control only with ShowAllFields";
  // A row is name, tab, mark, tab, value. A field the message has itself leaves the mark empty,
  // hence two tabs in a row; a field it lacks shows "Default" and the default's value.
  EXPECT_EQ(rows[static_cast<std::size_t>(RowOf(window, "Keywords"))], "Keywords\t\ttea");
  EXPECT_EQ(rows[static_cast<std::size_t>(RowOf(window, "Organization"))], "Organization\tDefault\tKolvi Lab");
  EXPECT_EQ(RowOf(window, "Approved"), -1);
  // Row 0 is shown first; the rows are sorted by name.
  EXPECT_EQ(rows[0].rfind("Bcc", 0), 0u);
  EXPECT_EQ(Text(window, kValueLabel), "Val&ue for Bcc:");

  SetIntParam(Setting::MessageShowAllFields, 1);
  MsgWin* all = f.Open(true, MailFields());
  EXPECT_EQ(Rows(all, kFieldList).size(), 7u) << "the mail form lists all of its fields always";
  MsgWin* news = f.Open(false, NewsFields());
  // The eleven rows from before plus Approved and Control.
  EXPECT_EQ(Rows(news, kFieldList).size(), 13u);
}

TEST(MsgWinFields, AFieldSetToUseTheDefaultIsRemovedFromTheStoredMessage) {
  ComposeFixture f;
  SetStringParam(Setting::ProfileOrganization, "Kolvi Lab");
  DefGroupProps::ReloadDefaults();
  SetIntParam(Setting::MessageAllFields, 1);
  MsgFields fields = MailFields();
  fields.Set(kFieldOrganization, "Mine");
  MsgWin* window = f.Open(true, fields);
  SelectRow(window, "Organization");
  EXPECT_EQ(Text(window, kValue), "Mine");
  EXPECT_FALSE(IsDlgItemChecked(window->GetMsgClient().GetHandle(), kUseDefault));
  // The message's own value "Mine" gives way to the default, both in the value box and in the list
  // row.
  Click(window, kUseDefault);
  EXPECT_EQ(Text(window, kValue), "Kolvi Lab");
  EXPECT_GE(RowOf(window, "Organization\tDefault\tKolvi Lab"), 0);

  // Typing a value turns the default off again for another field.
  SelectRow(window, "Keywords");
  // The message has no Keywords field, so the box starts checked; typing a value then clears it.
  EXPECT_TRUE(IsDlgItemChecked(window->GetMsgClient().GetHandle(), kUseDefault));
  Type(window, kValue, "tea");
  EXPECT_FALSE(IsDlgItemChecked(window->GetMsgClient().GetHandle(), kUseDefault));
  Click(window, kSave);
  ASSERT_TRUE(f.WaitClosed(window));
  const MsgFields stored = f.Stored(0);
  // The field is removed, and the text "Kolvi Lab" is not written into the message. When it is
  // reopened below, the row is therefore marked as a default again.
  EXPECT_FALSE(stored.Has(kFieldOrganization));
  std::string keywords;
  EXPECT_TRUE(stored.Get(kFieldKeywords, keywords));
  EXPECT_EQ(keywords, "tea");

  f.box.Box().OpenMessage(0);
  PumpMessagesFor(10);
  auto* reopened = dynamic_cast<MsgWin*>(f.client->GetActiveMDIChild());
  ASSERT_NE(reopened, nullptr);
  EXPECT_GE(RowOf(reopened, "Organization\tDefault\tKolvi Lab"), 0);
  EXPECT_GE(RowOf(reopened, "Keywords\t\ttea"), 0);
}

TEST(MsgWinFields, TheSignatureChoiceIsStoredAsXSignature) {
  ComposeFixture f;
  {
    SignatureTable table;
    ASSERT_TRUE(table.Add(Signature("Work", "-- \r\nAt work\r\n", "")));
    // Saved before a window is opened, so the signature list of the form finds "Work" beside its
    // two fixed entries.
    table.Save();
  }
  struct Case {
    const char* entry;
    bool present;
    const char* value;
  };
  // "[None]" and the default are stored differently: the first as a field that is present but
  // empty, the second as no field. The flag present tells them apart, since value is empty in both
  // cases.
  const Case cases[] = {{"[None]", true, ""}, {"[Default: none]", false, ""}, {"Work", true, "Work"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    MsgWin* window = f.Open(true, MailFields());
    EXPECT_EQ(Rows(window, kSignature, true).size(), 3u);
    EXPECT_EQ(SelectedSignature(window), "[Default: none]");
    ChooseSignature(window, c.entry);
    Click(window, kSave);
    ASSERT_TRUE(f.WaitClosed(window));
    std::string value;
    // Each pass stores one more message at the end of the outbox, so the newest is the last
    // record.
    const MsgFields stored = f.Stored(f.box.Box().GetCount() - 1);
    EXPECT_EQ(stored.Get(kFieldXSignature, value) != 0, c.present);
    EXPECT_EQ(value, c.value);
  }

  // Reopened, the stored choice is selected again; a name matches without regard to case and
  // an unknown one falls back to "[None]".
  const std::pair<const char*, const char*> reopen[] = {{"work", "Work"}, {"", "[None]"}, {"Gone", "[None]"}};
  // An empty stored field selects "[None]", while the loop above showed that a missing field
  // selects "[Default: none]".
  for (const auto& [stored, shown] : reopen) {
    MsgFields fields = MailFields();
    fields.Set(kFieldXSignature, stored);
    EXPECT_EQ(SelectedSignature(f.Open(true, fields)), shown) << stored;
  }
}

TEST(MsgWinFields, ChoosingAnotherSignatureCountsAsAChange) {
  ComposeFixture f;
  {
    SignatureTable table;
    ASSERT_TRUE(table.Add(Signature("Work", "-- \r\nAt work\r\n", "")));
    table.Save();
  }
  MsgWin* window = f.Open(true, MailFields());
  ChooseSignature(window, "Work");
  // Clears the record of earlier boxes, so the count below is that of the discard question alone.
  ResetMessageBoxes();
  QueueMessageBoxAnswer(IDNO);
  Click(window, kCancel);
  EXPECT_EQ(ShownMessageBoxes().size(), 1u) << "the discard question";
  EXPECT_TRUE(f.StaysOpen(window));
}

TEST(MsgWinFields, SendButtonsNeedADestinationAndTheCaptionFollowsTheSubject) {
  ComposeFixture f;
  // A destination of spaces counts as blank: both send buttons are off and the focus goes there.
  // The caption follows a stricter rule, under which spaces are a subject.
  MsgWin* window = f.Open(false, NewsFields("   ", ""));
  EXPECT_FALSE(IsWindowEnabled(Item(window, kSendNow)));
  EXPECT_FALSE(IsWindowEnabled(Item(window, kSendLater)));
  EXPECT_STREQ(window->GetCaption(), "No Subject");
  EXPECT_EQ(GetFocus(), Item(window, kNewsgroups)) << "a blank destination takes the focus";
  Type(window, kNewsgroups, "kolvi.test");
  EXPECT_TRUE(IsWindowEnabled(Item(window, kSendNow)));
  Type(window, kSubject, "  ");
  EXPECT_STREQ(window->GetCaption(), "  ") << "only an empty subject is \"No Subject\"";

  MsgWin* blank = f.Open(true, MailFields("", "Hi"));
  Click(blank, kSendNow);
  EXPECT_TRUE(f.StaysOpen(blank)) << "a disabled button does nothing";
  // Save asks for no destination, unlike the send buttons, and stores the message as held.
  Click(blank, kSave);
  ASSERT_TRUE(f.WaitClosed(blank));
  EXPECT_EQ(f.Record(0).GetState(), kOutBoxHeld);
}

TEST(MsgWinFields, TheFocusStartsAtTheFirstBlankOfDestinationAndSubject) {
  ComposeFixture f;
  MsgWin* noSubject = f.Open(true, MailFields("ann@example.org", ""));
  EXPECT_EQ(GetFocus(), Item(noSubject, kSubject));
  // With both blank the address comes first; in the window before, just the subject was blank.
  MsgWin* noAddress = f.Open(true, MailFields("", ""));
  EXPECT_EQ(GetFocus(), Item(noAddress, kMailTo));
}

TEST(MsgWinFields, AllFieldsShowsAndHidesTheBlockAndRemembersIt) {
  ComposeFixture f;
  MsgWin* window = f.Open(false, NewsFields());
  HWND form = window->GetMsgClient().GetHandle();
  EXPECT_FALSE(IsWindowVisible(Item(window, kFieldList)));
  EXPECT_EQ(Text(window, kAllFields), "&All Fields >>");
  const TRect hidden = GetDlgItemRect(form, kHiddenMarker);
  EXPECT_EQ(GetDlgItemRect(form, kSendNow).top, hidden.top);
  // Measured while the block is hidden. After the click the label must be at the same distance
  // from the buttons, which shows that the row moved down as a whole.
  const int labelOffset = GetDlgItemRect(form, kTextLabel).top - GetDlgItemRect(form, kSendNow).top;
  Click(window, kAllFields);
  EXPECT_TRUE(IsWindowVisible(Item(window, kFieldList)));
  EXPECT_TRUE(IsWindowVisible(Item(window, kSignature)));
  EXPECT_EQ(Text(window, kAllFields), "<< &All Fields");
  // The buttons stand at one of two marker controls: the hidden marker before the click, the shown
  // marker after it.
  EXPECT_EQ(GetDlgItemRect(form, kSendNow).top, GetDlgItemRect(form, kShownMarker).top);
  EXPECT_EQ(GetDlgItemRect(form, kTextLabel).top - GetDlgItemRect(form, kSendNow).top, labelOffset);
  EXPECT_EQ(GetIntParam(Setting::MessageAllFields), 1);

  // Fields reach the right edge less the marker's width, whatever the window's size.
  window->GetMsgClient().MoveWindow(0, 0, 700, 500, true);
  const TRect field = GetDlgItemRect(form, kSubject);
  EXPECT_EQ(field.right, 700 - GetDlgItemRect(form, kShownMarker).Width());
  const TRect useDefault = GetDlgItemRect(form, kUseDefault);
  EXPECT_EQ(useDefault.right, field.right);
  EXPECT_LT(GetDlgItemRect(form, kValue).right, useDefault.left);
  const TRect body = window->GetMsgClient().GetBodyRect(700, 500);
  // The body starts at the bottom of the marker and reaches one pixel past the client's left and
  // right edges and two past its bottom, so for 700 by 500 the edges are -1, 701 and 502.
  EXPECT_EQ(body, TRect(-1, GetDlgItemRect(form, kShownMarker).bottom, 701, 502));
}

}  // namespace

namespace {

TEST(MsgWinFields, FormsWithTheBlockShownAreSavedAsPictures) {
  ComposeFixture f;
  SetIntParam(Setting::MessageAllFields, 1);
  for (bool mail : {false, true}) {
    MsgWin* window = f.Open(mail, mail ? MailFields() : NewsFields());
    window->Show(SW_SHOWMAXIMIZED);
    // Gives the maximized window time to be laid out and painted before its picture is taken.
    PumpMessagesFor(20);
    EXPECT_TRUE(SaveClientScreenshot(window->GetHandle(), mail ? "compose_mail" : "compose_news"));
  }
}

}  // namespace

namespace {

TEST(MsgWinFields, TheAttachmentButtonPutsTheChosenFileInItsField) {
  ComposeFixture f;
  const std::string file = f.box.HomeFile("picture.gif");
  // Opening for writing and closing again makes an empty file, so that the dialog has an existing
  // one to choose.
  FILE* out = std::fopen(file.c_str(), "w");
  ASSERT_NE(out, nullptr);
  std::fclose(out);
  MsgWin* window = f.Open(true, MailFields());
  ResetCommonDialogs();
  QueueCommonDialogAction(ChooseFileAction(file, 3));
  Click(window, kAttachmentBrowse);
  ASSERT_EQ(ShownCommonDialogs().size(), 1u);
  EXPECT_EQ(ShownCommonDialogs()[0].title, "Attach Binary File");
  EXPECT_EQ(Text(window, kAttachment), file);
  EXPECT_TRUE(window->GetMsgClient().IsModified());
  // The 3 passed to the file choice above is found again in the stored setting, so the dialog's
  // choice is remembered along with the directory.
  EXPECT_NE(std::string(GetStringParam(Setting::DirectoriesAttachments)).find(", 3"), std::string::npos);
  Click(window, kSave);
  ASSERT_TRUE(f.WaitClosed(window));
  std::string stored;
  f.Stored(0).Get(kFieldXAttachment, stored);
  EXPECT_EQ(stored, file);
}

}  // namespace

namespace {

TEST(MsgWinFields, TheNewsFormOffersTheAuthorForItsEmailCopy) {
  ComposeFixture f;
  MsgFields fields = NewsFields();
  fields.Set(kFieldXCCAuthorTo, "Author <author@example.org>");
  MsgWin* window = f.Open(false, fields);
  EXPECT_EQ(Rows(window, kEmailTo, true), std::vector<std::string>{"Author <author@example.org>"});
  // The author is offered in the drop-down list but not filled in, so the message is unchanged and
  // gets no e-mail copy unless the user enters one.
  EXPECT_EQ(Text(window, kEmailTo), "");
  EXPECT_FALSE(window->GetMsgClient().IsModified());
  Type(window, kEmailTo, "Author <author@example.org>");
  EXPECT_TRUE(window->GetMsgClient().IsModified()) << "typing in the e-mail copy is a change";
  Click(window, kSendLater);
  ASSERT_TRUE(f.WaitClosed(window));
  std::string to;
  f.Stored(0).Get(kFieldTo, to);
  EXPECT_EQ(to, "Author <author@example.org>");
  // The address was stored as the To field, and a news message with an e-mail copy is also marked
  // as mail in its outbox record.
  EXPECT_TRUE(f.Record(0).Has(kOutBoxAlsoMail));
}

}  // namespace
