// Desktop services: programs found for documents through the XDG associations, a file that is
// itself a program reported as one and never run, sounds and the beep that stands in for them,
// help pages and the message when none are installed, the end of a session and SIGTERM
// reaching the windows as WM_QUERYENDSESSION and WM_ENDSESSION.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/win/ctl3d.h"
#include "platform/win/desktop_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/session_end.h"
#include "platform/win/windows.h"
#include "tests/platform/test_windows.h"
#include "tests/support/message_pump.h"
#include "tests/support/temp_dir.h"

namespace {

// XDG directories of the test's own, holding one association: text files open with "sh".
class ShellFixture : public testing::Test {
 protected:
  void SetUp() override {
    // Values are copied into strings because the setenv calls below may invalidate what getenv
    // returned. An unset variable is saved as an empty string.
    for (const char* name : kVars) saved_.emplace_back(name, std::getenv(name) ? std::getenv(name) : "");
    mkdir(dir.File("apps").c_str(), 0700);
    mkdir(dir.File("apps/applications").c_str(), 0700);
    WriteWholeFile(dir.File("apps/applications/reader.desktop"), "[Desktop Entry]\nType=Application\nName=Reader\nExec=sh %f\n");
    WriteWholeFile(dir.File("apps/applications/mimeapps.list"), "[Default Applications]\ntext/plain=reader.desktop;\n");
    setenv("XDG_DATA_HOME", dir.File("apps").c_str(), 1);
    // The MIME database stays the system's; the associations are the test's alone.
    setenv("XDG_DATA_DIRS", (dir.File("none") + ":/usr/share").c_str(), 1);
    // Points at a directory that is never created, so no association of the user's own can win
    // over the one written above.
    setenv("XDG_CONFIG_HOME", dir.File("none").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", dir.File("none").c_str(), 1);
    ResetDesktopLog();
  }
  void TearDown() override {
    // A variable that was unset comes back empty, which the XDG rules treat the same as unset.
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }
  static constexpr const char* kVars[] = {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"};
  TempDir dir;
  std::vector<std::pair<std::string, std::string>> saved_;

  // Returns the program's path, or an empty string on failure. As in Windows, a result above 32
  // means success and a lower one is an error code, so the buffer is read only in the first case.
  // Pass code to see which error it was.
  std::string Found(const std::string& file, int* code = nullptr) {
    char result[kShellPathMax];
    int c = ShellResult(FindExecutable(file.c_str(), "", result));
    if (code) *code = c;
    return c > 32 ? result : "";
  }
};

TEST_F(ShellFixture, FindExecutableNamesProgramsThemselvesAndDocumentsTheirProgram) {
  std::string script = dir.File("run-me"), plain = dir.File("notes.txt"), shell = dir.File("setup.sh"),
              entry = dir.File("launch.desktop"), picture = dir.File("image.xyzunknown");
  WriteWholeFile(script, "#!/bin/sh\necho hi\n");
  // Gives the script its executable bit; setup.sh below gets none and must be recognised without
  // it.
  chmod(script.c_str(), 0755);
  WriteWholeFile(shell, "echo not executable but a script\n");
  // The Exec line is never carried out: the entry is reported as a program itself, not resolved to
  // the command it names.
  WriteWholeFile(entry, "[Desktop Entry]\nType=Application\nExec=rm -rf /tmp/x\n");
  WriteWholeFile(plain, "just text\n");
  // Bytes that are no text, under an unknown extension, so neither content nor name leads to an
  // association.
  WriteWholeFile(picture, std::string("\x01\x02\x03\x04\xff\xfe", 6));

  EXPECT_EQ(Found(script), script);  // a program is its own program
  EXPECT_EQ(Found(shell), shell);
  EXPECT_EQ(Found(entry), entry);
  std::string reader = Found(plain);
  // The association says just "sh", so the answer must be a full path that was looked up; its
  // directory depends on the system.
  EXPECT_NE(reader.find("/sh"), std::string::npos) << reader;
  int code = 0;
  EXPECT_EQ(Found(picture, &code), "");
  // An existing file without a program and a missing file give different codes, so a caller can
  // tell them apart.
  EXPECT_EQ(code, SE_ERR_NOASSOC);
  EXPECT_EQ(Found(dir.File("gone.txt"), &code), "");
  EXPECT_EQ(code, SE_ERR_FNF);
  // A relative name is taken in the directory.
  char result[kShellPathMax];
  EXPECT_GT(ShellResult(FindExecutable("notes.txt", dir.Path().c_str(), result)), 32);
}

TEST_F(ShellFixture, AProgramIsKnownByItsBitItsFirstBytesItsNameOrItsType) {
  // Each program case has one telling sign. The first three are known by their leading bytes,
  // since their names have no extension; game.EXE holds only "data" and is known by its name,
  // whatever the case of the letters. The last two show that ordinary text and picture files are
  // not caught.
  struct Case {
    const char* name;
    std::string bytes;
    bool program;
  } cases[] = {
      {"elf-without-bit", std::string("\x7f" "ELF\x02\x01\x01", 7), true},
      {"script-without-bit", "#!/usr/bin/env python3\nprint(1)\n", true},
      {"windows-program", "MZ\x90\x00", true},
      {"game.EXE", "data", true},
      {"tool.bat", "echo", true},
      {"app.jar", "PK\x03\x04", true},
      {"start.desktop", "[Desktop Entry]\n", true},
      {"install.sh", "echo", true},
      {"notes.txt", "just text\n", false},
      {"photo.gif", "GIF89a", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWholeFile(dir.File(c.name), c.bytes);
    EXPECT_EQ(IsProgramFile(dir.File(c.name).c_str()), c.program);
  }
  // A file that does not exist is no program, so a caller must check for existence separately.
  EXPECT_FALSE(IsProgramFile(dir.File("gone").c_str()));
}

TEST_F(ShellFixture, ShellExecuteOpensDocumentsButNeverRunsAProgram) {
  std::string script = dir.File("run-me"), plain = dir.File("notes.txt");
  WriteWholeFile(script, "#!/bin/sh\ntouch ran\n");
  chmod(script.c_str(), 0755);
  WriteWholeFile(plain, "just text\n");
  // Refused although the file is executable and exists; the code is below 33, so callers see a
  // failure.
  EXPECT_EQ(ShellResult(ShellExecute(nullptr, nullptr, script.c_str(), nullptr, "", SW_SHOWNORMAL)), SE_ERR_ACCESSDENIED);
  EXPECT_GT(ShellResult(ShellExecute(nullptr, "open", plain.c_str(), nullptr, "", SW_SHOWNORMAL)), 32);
  EXPECT_EQ(ShellResult(ShellExecute(nullptr, nullptr, dir.File("gone.txt").c_str(), nullptr, "", SW_SHOWNORMAL)), SE_ERR_FNF);
  // Three calls, one entry: neither the refused program nor the missing file reached the desktop.
  // The size is asserted first because the next line indexes the list.
  ASSERT_EQ(HeadlessDesktopLog().opened.size(), 1u);
  EXPECT_EQ(HeadlessDesktopLog().opened[0], plain);
}

TEST(Sound, WaveFilesPlayAndEverythingElseBeeps) {
  TempDir dir;
  ResetDesktopLog();
  std::string wave = dir.File("mail.wav"), text = dir.File("mail.txt");
  // The length is given because the header contains null bytes, at which a plain C string would
  // end: 4 for RIFF, 4 for the size, 8 for "WAVEfmt " make 16.
  WriteWholeFile(wave, std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
  WriteWholeFile(text, "not a sound");
  EXPECT_TRUE(sndPlaySound(wave.c_str(), SND_ASYNC | SND_NOSTOP));
  EXPECT_TRUE(sndPlaySound("ZelkRcv", SND_ASYNC | SND_NOSTOP));  // an alias: the default beep
  // The file exists but has no wave header, so the beep takes its place and the call still
  // succeeds.
  EXPECT_TRUE(sndPlaySound(text.c_str(), SND_ASYNC));
  // SND_NODEFAULT forbids the substitute beep, which leaves nothing to play and makes the call
  // fail.
  EXPECT_FALSE(sndPlaySound(dir.File("missing.wav").c_str(), SND_ASYNC | SND_NODEFAULT));
  ASSERT_EQ(HeadlessDesktopLog().played.size(), 1u);
  EXPECT_EQ(HeadlessDesktopLog().played[0], wave);
  // One beep for the alias and one for the text file; the missing file added none.
  EXPECT_EQ(HeadlessDesktopLog().beeps, 2);
  // A null name asks for the current sound to stop, and succeeds even with nothing playing.
  EXPECT_TRUE(sndPlaySound(nullptr, 0));
  // The 3-D controls library is a stand-in that only remembers it was asked.
  EXPECT_TRUE(Ctl3dRegister(nullptr));
  EXPECT_TRUE(Ctl3dAutoSubclass(nullptr));
  // The flag follows the registration: on after Ctl3dRegister, off again after Ctl3dUnregister.
  EXPECT_TRUE(Ctl3dEnabled());
  EXPECT_TRUE(Ctl3dUnregister(nullptr));
  EXPECT_FALSE(Ctl3dEnabled());
}

TEST(Help, WithoutPagesTheUserIsToldThatHelpIsNotInstalled) {
  TempDir dir;
  std::string helpFile = dir.File("kolvi.hlp");
  // Queued before WinHelp, which shows its message box and waits for the answer within the call.
  QueueMessageBoxAnswer(IDOK);
  EXPECT_FALSE(WinHelp(nullptr, helpFile.c_str(), HELP_CONTEXT, 4431));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "Help");
  // The page directory is derived from the help file's path: kolvi.hlp becomes kolvi_help beside
  // it. The .hlp file itself is never created here.
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Help is not installed: there is no help page in " + dir.File("kolvi_help") + ".");
  EXPECT_EQ(ShownHelpPage(), "");
}

TEST(Help, PagesShowByContextAndQuitClosesThem) {
  TempDir dir;
  std::string helpFile = dir.File("kolvi.hlp"), pages = dir.File("kolvi_help");
  mkdir(pages.c_str(), 0700);
  WriteWholeFile(pages + "/index.html", "<html><body>Contents</body></html>");
  // A context number maps to a page of that name, so 4431 opens 4431.html.
  WriteWholeFile(pages + "/4431.html", "<html><body>Topic</body></html>");
  EXPECT_TRUE(WinHelp(nullptr, helpFile.c_str(), HELP_CONTEXT, 4431));
  EXPECT_EQ(ShownHelpPage(), pages + "/4431.html");
  EXPECT_TRUE(WinHelp(nullptr, helpFile.c_str(), HELP_CONTEXT, 4434));  // no page of its own
  EXPECT_EQ(ShownHelpPage(), pages + "/index.html");
  // A keyword request with no keyword also lands on the contents page.
  EXPECT_TRUE(WinHelp(nullptr, helpFile.c_str(), HELP_PARTIALKEY, 0));
  EXPECT_EQ(ShownHelpPage(), pages + "/index.html");
  EXPECT_TRUE(WinHelp(nullptr, helpFile.c_str(), HELP_QUIT, 0));
  EXPECT_EQ(ShownHelpPage(), "");
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST(SessionEnd, SigtermAsksTheWindowsAndAVetoKeepsTheProgramRunning) {
  TestWindows w({WM_QUERYENDSESSION, WM_ENDSESSION});
  HWND top = w.Top(0, 0, 50, 50);
  // Vetoes the end: the handler answers FALSE to the query and returns true to say it has dealt
  // with the message. Everything else is left alone.
  w.handle = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT& result) {
    if (msg != WM_QUERYENDSESSION) return false;
    result = FALSE;
    return true;
  };
  // Must come before raise, since an unwatched SIGTERM would end the test process.
  WatchSessionEnd();
  raise(SIGTERM);
  // The signal is turned into window messages only while messages are pumped, so the test waits
  // for both, for at most two seconds.
  EXPECT_TRUE(PumpMessagesUntil([&] { return w.MessagesOf(top).size() >= 2; }, 2000));
  StopWatchingSessionEnd();
  std::vector<UINT> want = {WM_QUERYENDSESSION, WM_ENDSESSION};
  EXPECT_EQ(w.MessagesOf(top), want);
  // WM_ENDSESSION is sent after a veto too; its wParam of FALSE tells the windows that the session
  // goes on.
  EXPECT_EQ(w.log.back().wParam, static_cast<WPARAM>(FALSE));
}

TEST(SessionEnd, WhenAllAgreeTheLoopEnds) {
  TestWindows w({WM_QUERYENDSESSION, WM_ENDSESSION});
  HWND top = w.Top(0, 0, 50, 50);
  // Started from a timer so that EndSessionNow runs inside the loop below, whose end is being
  // tested.
  SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT id, DWORD) {
    KillTimer(nullptr, id);
    EndSessionNow();
  });
  // If the session end fails to stop the loop, this ends it with -1 after three seconds, so the
  // test fails instead of hanging.
  UINT guard = SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT, DWORD) { EndMessageLoop(-1); });
  EXPECT_EQ(RunMessageLoop(), 0);
  KillTimer(nullptr, guard);
  std::vector<UINT> want = {WM_QUERYENDSESSION, WM_ENDSESSION};
  EXPECT_EQ(w.MessagesOf(top), want);
  EXPECT_EQ(w.log.back().wParam, static_cast<WPARAM>(TRUE));
}

TEST(SessionEnd, OpenModalLoopsEndAsCancelledAndNoNewOneWaits) {
  TestWindows w({WM_QUERYENDSESSION, WM_ENDSESSION});
  w.Top(0, 0, 50, 50);
  // Static because the timer callbacks are plain functions and cannot capture locals.
  static std::vector<int> results;
  results.clear();
  // A modal loop is open when the session ends; what its caller opens next ends at once.
  SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT id, DWORD) {
    // Killed before the nested loop starts, or the timer would fire again inside it.
    KillTimer(nullptr, id);
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT inner, DWORD) {
      KillTimer(nullptr, inner);
      EndSessionNow();
    });
    // The first loop is running when the inner timer ends the session. The second starts
    // afterwards and must return at once, without waiting for a message.
    results.push_back(RunMessageLoop());
    results.push_back(RunMessageLoop());
  });
  // Ends all loops, since the hang it guards against could be in a nested one.
  UINT guard = SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT, DWORD) { EndAllMessageLoops(-1); });
  // The outermost loop reports an ordinary quit, 0, while the nested ones report IDCANCEL.
  EXPECT_EQ(RunMessageLoop(), 0);
  KillTimer(nullptr, guard);
  EXPECT_EQ(results, (std::vector<int>{IDCANCEL, IDCANCEL}));
  // The next loops run as usual, also after a session ended outside every loop and its quit was
  // taken away.
  for (bool endedOutside : {false, true}) {
    SCOPED_TRACE(endedOutside);
    MSG quit;
    if (endedOutside) {
      EXPECT_TRUE(EndSessionNow());
      // With no loop running, the quit stays in the queue. Taking it out here must also clear the
      // ending state, or the loops below would stop early.
      EXPECT_TRUE(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    }
    results.clear();
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT id, DWORD) {
      KillTimer(nullptr, id);
      SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT inner, DWORD) {
        KillTimer(nullptr, inner);
        EndMessageLoop(5);
      });
      // The inner loop gets 5 and the outer one 7: EndMessageLoop ends just the innermost loop, so
      // each call reaches the loop running at that moment.
      results.push_back(RunMessageLoop());
      EndMessageLoop(7);
    });
    EXPECT_EQ(RunMessageLoop(), 7);
    EXPECT_EQ(results, std::vector<int>{5});
  }
}

}  // namespace
