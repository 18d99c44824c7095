// CF_TEXT to and from the desktop's clipboard: bytes with CR LF on the program's side, text with
// line feeds on the desktop's.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <cstring>
#include <string>

#include "platform/win/windows.h"

namespace {

// Works the desktop's one clipboard from both sides: Put and Take use the Win32 calls, while
// QGuiApplication::clipboard() sees the same contents as Unicode text. Put and Take each close
// what they open, since a second open fails while the first is held.
void Put(const char* text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(std::strlen(text) + 1));
  ASSERT_NE(block, nullptr);
  std::strcpy(static_cast<char*>(GlobalLock(block)), text);
  GlobalUnlock(block);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  // Once this succeeds the clipboard owns the block, so it is not freed here.
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
  CloseClipboard();
}

// Copies the bytes before the unlock and close; a marker text tells a failed open from a missing
// format.
std::string Take() {
  if (!OpenClipboard(nullptr)) return "<not open>";
  HANDLE data = GetClipboardData(CF_TEXT);
  std::string text = data ? static_cast<const char*>(GlobalLock(static_cast<HGLOBAL>(data))) : "<none>";
  if (data) GlobalUnlock(static_cast<HGLOBAL>(data));
  CloseClipboard();
  return text;
}

TEST(Clipboard, TextGoesOutAsTheDesktopsTextAndComesBackAsBytes) {
  Put("line one\r\ncaf\xE9 \x80");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("line one\ncaf\xC3\xA9 \xE2\x82\xAC"));
  EXPECT_EQ(Take(), "line one\r\ncaf\xE9 \x80");
  // UTF-8 bytes show as the characters they are.
  Put("\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("\xC3\xA9t\xC3\xA9"));

  // The lone line feed gains a CR, while the CR LF stays one pair.
  QGuiApplication::clipboard()->setText(QString::fromUtf8("a\nb\r\nc \xE2\x82\xAC"));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(Take(), "a\r\nb\r\nc \x80");
  QGuiApplication::clipboard()->clear();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST(Clipboard, OnlyOneOpenerAtATime) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr));
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_FALSE(EmptyClipboard());  // not open
}

}  // namespace
