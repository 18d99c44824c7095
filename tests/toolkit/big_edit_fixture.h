// A BigEdit in a shown top-level window over a text of the test's, measuring with a fixed
// advance of 8 pixels a byte: a text width of a given number of bytes, a client area of a given
// number of lines, keys and characters with the modifier state they need.
#pragma once

#include <string>

#include "foundation/text_buf.h"
#include "platform/framework/application.h"
#include "tests/support/ini_fixture.h"
#include "tests/toolkit/focus_host.h"
#include "toolkit/big_edit.h"

constexpr int kEditAdvance = 8;
constexpr COLORREF kNormalColor = RGB(0, 0, 0);
constexpr COLORREF kQuotedColor = RGB(0, 0, 255);

struct EditSetup {
  bool readOnly = false;
  bool wordWrap = true;
  int widthChars = 40;
  int shownLines = 10;
  int wrapColumn = 0;
  bool fixedAdvance = true;
};

class BigEditFixture {
 public:
  explicit BigEditFixture(const std::string& content, const EditSetup& setup = EditSetup());
  ~BigEditFixture();

  // The whole text as the editor holds it.
  std::string Text() const { return std::string(text.GetPtr(0), text.GetLength()); }
  // Replaces the text and tells the editor.
  void SetText(const std::string& content);
  void Key(int vk, bool ctrl = false, bool shift = false);
  void Char(char c, int repeat = 1);
  void Type(const std::string& bytes);
  long CaretOffset() const { return edit->OffsetFromPosition(edit->GetCaret()); }
  long AnchorOffset() const { return edit->OffsetFromPosition(edit->GetAnchor()); }
  std::string Selected() const;
  // Anchor and caret at text offsets.
  void Select(long anchorOffset, long caretOffset);
  void Pump();

  IniFixture ini;
  TApplication app{"kolvi"};
  TextBuf text;
  FocusHost* host = nullptr;
  BigEdit* edit = nullptr;
};
