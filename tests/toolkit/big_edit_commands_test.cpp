/*
 * Drives the editor's clipboard, search, quoting and file commands and checks the resulting text,
 * selection, caret and dialogs. Commands go in mainly as control characters through the fixture's
 * Char, where 3 is Ctrl+C, 22 is Ctrl+V and 24 is Ctrl+X. Message boxes and file dialogs are
 * answered by queued actions, so an answer must be queued before the command that opens the box.
 * The clipboard is not part of the fixture, so a test fills it, by a copy or by SetClipboardText,
 * before it pastes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "foundation/filename.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/xerror.h"
#include "platform/win/common_dialog_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/win_clipboard.h"
#include "tests/support/scripted_dialog.h"
#include "tests/toolkit/big_edit_fixture.h"

namespace {

// Returns an empty string both when the clipboard cannot be opened and when it holds no CF_TEXT.
std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HGLOBAL block = static_cast<HGLOBAL>(GetClipboardData(CF_TEXT))) {
    // CF_TEXT ends in a NUL, so the copy stops there; the block stays the clipboard's and is not
    // freed.
    text = static_cast<const char*>(GlobalLock(block));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}

void SetClipboardText(const std::string& text) {
  // The extra byte carries the NUL that CF_TEXT needs, and the clipboard wants a movable block.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // After a successful call the system owns the block, so it is not freed here.
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
}

EditSetup NoWrap() {
  EditSetup setup;
  setup.wordWrap = false;
  return setup;
}

TEST(BigEditCommands, CutCopyAndPasteGoThroughTheClipboard) {
  BigEditFixture f("alpha beta\r\ngamma\r\n", NoWrap());
  f.Select(6, 10);
  f.Char(3);
  EXPECT_EQ(ClipboardText(), "beta");
  // Offset 12 is the start of "gamma", so the caret ends at 12 + 4 = 16.
  f.Select(12, 12);
  f.Char(22);
  EXPECT_EQ(f.Text(), "alpha beta\r\nbetagamma\r\n");
  EXPECT_EQ(f.CaretOffset(), 16);
  // The range takes in the CR LF at 10 and 11, so the cut removes a whole line.
  f.Select(0, 12);
  f.Char(24);
  EXPECT_EQ(ClipboardText(), "alpha beta\r\n");
  EXPECT_EQ(f.Text(), "betagamma\r\n");
  EXPECT_EQ(f.edit->GetLineCount(), 1);
  f.Select(4, 4);
  f.Key(VK_INSERT, false, true);
  EXPECT_EQ(f.Text(), "betaalpha beta\r\ngamma\r\n");
  EXPECT_EQ(f.edit->GetLineCount(), 2);
}

// What fits of a pasted text goes in, never a UTF-8 character cut in two.
TEST(BigEditCommands, PasteTakesWhatFitsAndSaysSo) {
  struct Case {
    const char* clipboard;
    const char* taken;  // of the ten bytes left
  };
  const Case cases[] = {
      {"0123456789abcdef", "0123456789"},
      {"a\xC5\x82\xC5\x82\xC5\x82\xC5\x82\xC5\x82\xC5\x82", "a\xC5\x82\xC5\x82\xC5\x82\xC5\x82"},
      {"ab\xE2\x9C\x93\xE2\x9C\x93\xE2\x9C\x93", "ab\xE2\x9C\x93\xE2\x9C\x93"},
      {"\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9", "\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9"},
  };
  // The text is kMaxText - 12 + 2 bytes long, which leaves ten. In the second case "a" and four
  // two-byte characters make nine, and a fifth would need eleven; in the third, "ab" and two
  // three-byte characters make eight. The \xE9 bytes are not valid UTF-8, so ten of them go in.
  const std::string text = std::string(BigEdit::kMaxText - 12, 'x') + "\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taken);
    BigEditFixture f(text, NoWrap());
    SetClipboardText(c.clipboard);
    ResetMessageBoxes();
    QueueMessageBoxAnswer(IDOK);
    f.Select(0, 0);
    f.Char(22);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text.rfind("Sorry!  The text to be inserted is too long", 0), 0u);
    const std::string taken = c.taken;
    EXPECT_EQ(f.Text(), taken + text);
    EXPECT_EQ(f.CaretOffset(), static_cast<long>(taken.size()));
  }
}

TEST(BigEditCommands, Rot13TwiceRestoresTheTextAndWorksReadOnly) {
  EditSetup setup;
  setup.readOnly = true;
  const std::string original = "Hello, World 2026 \xe9\xfc zZaAmMnN\r\n";
  BigEditFixture f(original, setup);
  // The selection leaves out the final CR LF. It has to survive the first pass, because the second
  // Char(18) works on the same selection.
  f.Select(0, static_cast<long>(original.size()) - 2);
  f.Char(18);
  EXPECT_EQ(f.Text(), "Uryyb, Jbeyq 2026 \xe9\xfc mMnNzZaA\r\n");
  EXPECT_EQ(f.AnchorOffset(), 0);
  EXPECT_EQ(f.CaretOffset(), static_cast<long>(original.size()) - 2);
  f.Char(18);
  EXPECT_EQ(f.Text(), original);
}

TEST(BigEditCommands, FindAndFindNext) {
  BigEditFixture f("One two\r\nthree TWO four\r\ntwo\r\n", NoWrap());
  ResetMessageBoxes();
  EXPECT_TRUE(f.edit->SetFindText(true, "two"));
  EXPECT_EQ(f.AnchorOffset(), 4);
  EXPECT_EQ(f.CaretOffset(), 7);
  f.Char(7);
  EXPECT_EQ(f.Selected(), "TWO") << "case is ignored";
  EXPECT_EQ(f.AnchorOffset(), 15);
  f.Char(7);
  EXPECT_EQ(f.AnchorOffset(), 25);
  QueueMessageBoxAnswer(IDOK);
  f.Char(7);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "Find");
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Unable to find \"two\".");
  EXPECT_EQ(f.AnchorOffset(), 25) << "a failed search keeps the selection";

  // The Find dialog starts with the last text and searches from the start.
  OnNextDialog([](HWND dialog) {
    char text[101] = {};
    GetDlgItemText(dialog, 101, text, sizeof text);
    EXPECT_STREQ(text, "two");
    SetDlgItemText(dialog, 101, "thr");
    PressButton(dialog, 102);
  });
  // The selection is still at 25 and "thr" stands at 9, so only a search from the start can find
  // it.
  f.Char(6);
  EXPECT_EQ(f.Selected(), "thr");
  EXPECT_EQ(f.edit->GetFindText(), "thr");
}

TEST(BigEditCommands, CopyWwwUrlFindsAddressesFromTheCaret) {
  BigEditFixture f("see <http://a.example/x/> and (ftp://b.example/y.txt).\r\n", NoWrap());
  ResetMessageBoxes();
  // The matches leave out the brackets around each address and the full stop after the second.
  f.Char(21);
  EXPECT_EQ(f.Selected(), "http://a.example/x/");
  EXPECT_EQ(ClipboardText(), "http://a.example/x/");
  f.Char(21);
  EXPECT_EQ(f.Selected(), "ftp://b.example/y.txt");
  QueueMessageBoxAnswer(IDOK);
  f.Char(21);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Unable to find a URL.");

  // The second address starts at 31, so 32 lies just after its first letter.
  f.Select(32, 32);  // inside the second address
  f.Char(21);
  EXPECT_EQ(f.Selected(), "tp://b.example/y.txt") << "matching starts at the caret";

  // The open bracket makes the pattern invalid, which the editor reports in a message box.
  SetStringParam(Setting::ArticleURLPattern, "[a-z");
  QueueMessageBoxAnswer(IDOK);
  f.Char(21);
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(ShownMessageBoxes()[1].text, "The URL Pattern \"[a-z\" is invalid.");
}

TEST(BigEditCommands, InsertTextFileTakesLineEndsAsTheyAreAndRemembersTheFolder) {
  BigEditFixture f("before after\r\n", NoWrap());
  const std::string folder = WithoutTrailingSlash(f.ini.Dir().Path().c_str()) + "/texts";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string path = folder + "/insert.txt";
  std::ofstream(path, std::ios::binary) << "crlf line\r\nlf line\nlast";

  f.Select(7, 12);  // "after" is replaced
  ResetCommonDialogs();
  QueueCommonDialogAction(ChooseFileAction(path));
  f.edit->SendMessage(WM_COMMAND, CM_EDITINSERTFILE, 0);
  ASSERT_EQ(ShownCommonDialogs().size(), 1u);
  EXPECT_EQ(ShownCommonDialogs()[0].title, "Insert Text File");
  // The lone LF is stored as CR LF, and the file's last line joins the CR LF that followed
  // "after". The caret stands behind the inserted text: 7 + 9 + 2 + 7 + 2 + 4 = 31.
  EXPECT_EQ(f.Text(), "before crlf line\r\nlf line\r\nlast\r\n");
  EXPECT_EQ(f.CaretOffset(), 31);
  EXPECT_EQ(f.edit->GetLineCount(), 3);
  EXPECT_EQ(std::string(GetStringParam(Setting::DirectoriesFiles)).rfind(folder, 0), 0u);

  ResetCommonDialogs();
  QueueCommonDialogAction(CancelDialogAction());
  f.edit->SendMessage(WM_COMMAND, CM_EDITINSERTFILE, 0);
  ASSERT_EQ(ShownCommonDialogs().size(), 1u);
  EXPECT_EQ(ShownCommonDialogs()[0].folder, folder) << "the remembered folder";
  EXPECT_EQ(f.Text(), "before crlf line\r\nlf line\r\nlast\r\n");
}

TEST(BigEditCommands, AFileThatCannotBeOpenedChangesNothing) {
  BigEditFixture f("keep this\r\n", NoWrap());
  const std::string path = WithoutTrailingSlash(f.ini.Dir().Path().c_str()) + "/gone.txt";
  std::ofstream(path) << "text\n";
  f.Select(0, 4);
  ResetCommonDialogs();
  // The file goes after the dialog checked it and before the editor opens it.
  QueueCommonDialogAction([path](HWND dialog) {
    ChooseFileAction(path)(dialog);
    std::remove(path.c_str());
  });
  try {
    // Called directly, not through SendMessage as in the test above; the exception must arrive in
    // this try block.
    f.edit->CmEditInsertFile();
    ADD_FAILURE() << "no error";
  } catch (const XError& error) {
    EXPECT_EQ(error.MessageId(), 4772);
    EXPECT_EQ(std::string(error.what()), "Unable to open file " + path + ".");
  }
  EXPECT_EQ(f.Text(), "keep this\r\n");
  EXPECT_EQ(f.Selected(), "keep");
}

TEST(BigEditCommands, PasteAsQuotePrefixesEveryPastedLine) {
  struct Case {
    const char* clipboard;
    const char* pasted;
  };
  // A text without a final line break gets one, a final break adds no extra quoted line, and an
  // empty line is quoted too.
  const Case cases[] = {
      {"one", "> one\r\n"},
      {"one\r\ntwo\r\n", "> one\r\n> two\r\n"},
      {"lf\nonly\n\nend", "> lf\r\n> only\r\n> \r\n> end\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clipboard);
    BigEditFixture f("text\r\n");
    SetStringParam(Setting::MessageQuotePrefix, "> ");
    SetClipboardText(c.clipboard);
    ResetMessageBoxes();
    f.Select(0, 0);
    f.Char(17);
    EXPECT_TRUE(ShownMessageBoxes().empty());
    EXPECT_EQ(f.Text(), std::string(c.pasted) + "text\r\n");
  }
}

// Pasted text and the text it goes into end in one encoding, as with typing: UTF-8 pasted into
// Windows-1252 text turns the text UTF-8, Windows-1252 pasted into UTF-8 text goes in as UTF-8.
TEST(BigEditCommands, PastedTextKeepsTheTextInOneEncoding) {
  struct Case {
    const char* text;
    const char* clipboard;
    const char* result;
  };
  // The literals are split before "e" because a hex escape would take that letter as another
  // digit. In the first case the 6-byte text grows to 8 when it becomes UTF-8 and the paste adds
  // 4, so the caret must end at 12, not at 6 + 4.
  const Case cases[] = {
      {"Gr\xFC\xDF" "e ", "\xC5\x82\xC3\xB3", "Gr\xC3\xBC\xC3\x9F" "e \xC5\x82\xC3\xB3"},
      {"caf\xC3\xA9 ", "cr\xE8me", "caf\xC3\xA9 cr\xC3\xA8me"},
      {"Gr\xFC\xDF" "e ", "cr\xE8me", "Gr\xFC\xDF" "e cr\xE8me"},
      {"plain ", "\xC5\x82", "plain \xC5\x82"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    BigEditFixture f(std::string(c.text) + "\r\n");
    SetClipboardText(c.clipboard);
    const long end = static_cast<long>(std::string(c.text).size());
    f.Select(end, end);
    f.Char(22);
    EXPECT_EQ(f.Text(), std::string(c.result) + "\r\n");
    EXPECT_EQ(f.CaretOffset(), static_cast<long>(std::string(c.result).size()));
  }
}

}  // namespace
