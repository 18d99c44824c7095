// A compose window whose body is spell-checked with small lexicons: American English from the
// shared directory of the test, the messages the dialog posts handled as the application does.
#pragma once

#include <string>
#include <vector>

#include "compose/msg_edit.h"
#include "tests/compose/compose_fixture.h"
#include "tests/support/temp_dir.h"

class SpellDlgFixture {
 public:
  explicit SpellDlgFixture(const std::vector<std::string>& words = DefaultWords());
  ~SpellDlgFixture();
  static std::vector<std::string> DefaultWords();

  // A compose window on the body; the editor is checked.
  void Open(const std::string& body);
  // The Spelling command of the compose window, then the messages it posts.
  void Start();
  // Runs the waiting messages; the end of a check goes to EndSpellCheck.
  void Pump();
  HWND Dialog() const;
  std::string Item(int id) const;
  bool Enabled(int id) const;
  void Press(int id);
  void SetChangeTo(const std::string& text);
  std::string Body() const;

  ComposeFixture compose;
  TempDir shared;
  MsgWin* window = nullptr;
  MsgEdit* editor = nullptr;
};
