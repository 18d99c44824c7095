// The fixture of tests that drive the running program end to end: settings in a fresh home,
// online errors recorded instead of shown, a scripted news server on 127.0.0.1, and the program
// started by Start (once the test has written its databases and settings) in a 900 by 650 frame
// with the splash still up, so that the test sets up its server before start-up goes on.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/ini_fixture.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/running_app.h"
#include "tests/support/scripted_peer.h"

class ArticleListPane;
class ArticlePane;
class BrowseWin;
class CabinetPane;

class RoadTest : public ::testing::Test {
 protected:
  RoadTest();
  ~RoadTest() override;

  void Start();
  // Closes the splash; the first browser window and its panes, each null when missing.
  struct Browser {
    BrowseWin* window = nullptr;
    CabinetPane* groups = nullptr;
    ArticleListPane* list = nullptr;
    ArticlePane* text = nullptr;
  };
  Browser CloseSplash();
  // Points the program's news server at the scripted one.
  void UseScriptedNewsServer();

  void Command(UINT id) { running->Command(id); }
  static void Key(int virtualKey, UINT modifiers = 0) { RunningApp::Key(virtualKey, modifiers); }
  BrowseWin* ActiveBrowser() { return running->ActiveBrowser(); }
  // What went wrong online, for failure messages.
  std::string Trail() const;

  IniFixture ini;
  RecordingDialogs dialogs;
  ScriptedPeer news{30000};
  std::optional<RunningApp> running;
  NewsReaderMainWin* main = nullptr;
};
