/*
 * Checks typed access to settings whose values are text in an INI file. A value is read from the
 * file on first use, then served from memory, and changes reach the file only through
 * FlushSettings, which also sends the set of changed ids to the main window. The tests therefore
 * write the file directly to prepare input, and read it directly with IniValue or ReadWholeFile to
 * see what a flush stored. Colors, window placements and passwords are further forms laid over the
 * same string values.
 */
#include "foundation/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/ini_access.h"
#include "foundation/ini_file.h"
#include "foundation/ini_param.h"
#include "foundation/scramble.h"
#include "foundation/set_n.h"
#include "foundation/setting_ids.h"
#include "foundation/system_time_zone.h"
#include "foundation/xerror.h"
#include "platform/framework/application.h"
#include "platform/framework/window.h"
#include "platform/win/win_profile.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/set_members.h"

namespace {

class SettingsTest : public testing::Test {
 protected:
  // A fresh fixture object is built for each test, so no test may count on settings left by
  // another.
  IniFixture ini;
};

}  // namespace

TEST_F(SettingsTest, DefaultsAndKinds) {
  EXPECT_EQ(GetIntParam(Setting::ServersNNTPPort), 119);
  EXPECT_STREQ(GetStringParam(Setting::ArticleFixedFont), "Courier New, 80, 0, 0, 0,0,0");
  EXPECT_STREQ(GetStringParam(Setting::ArticleURLPattern), "[a-zA-Z]+:/[^ \\t\\r\\n>)\\]\"']*[a-zA-Z0-9/]");
  // This default follows the machine's time zone, so it is compared with the system's value and
  // not with a constant.
  EXPECT_EQ(GetLongParam(Setting::TimeZoneMinutesFromGMT), LocalSystemTimeZone().minutesFromGmt);
  EXPECT_EQ(GetFontParam(true).GetFace(), "Courier New");
  EXPECT_EQ(GetFontParam(false).GetFace(), "MS Sans Serif");
  EXPECT_EQ(GetColorParam(Setting::ColorsBrowserUnreadColor), 0x0000FFu);
}

TEST_F(SettingsTest, WrongKindAndBadIdsThrow) {
  // asInt picks the getter that does not fit the setting's kind. The message must name section and
  // key, so a wrong call can be traced to its setting.
  struct Case {
    int id;
    bool asInt;
    const char* text;
  } cases[] = {
      {Setting::ProfileFullName, true, "Param Profile FullName is not an int."},
      {Setting::ServersNNTPPort, false, "Param Servers NNTPPort is not a string."},
  };
  for (const Case& c : cases) {
    try {
      if (c.asInt)
        GetIntParam(c.id);
      else
        GetStringParam(c.id);
      ADD_FAILURE() << c.text;
    } catch (const XError& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
  EXPECT_THROW(SetIntParam(Setting::ProfileFullName, 1), XError);
  EXPECT_THROW(SetStringParam(Setting::ServersNNTPPort, "1"), XError);
  // One id below the range, one just past it, and 9 must all fail in the same way.
  for (int bad : {-1, kSettingCount, 9}) {
    try {
      GetIniParam(bad);
      ADD_FAILURE() << bad;
    } catch (const XError& e) {
      EXPECT_STREQ(e.what(), "Internal error [016.023.00353]");
    }
  }
}

TEST_F(SettingsTest, TextForms) {
  struct ColorCase {
    const char* text;
    COLORREF color;
  } colors[] = {{"12,34", 0x00220C}, {"255,0,0", 0xFF}, {"x", 0}, {"256,1,2", 0x020100}};
  // A COLORREF keeps red in its low byte, so "12,34" gives 0x0C red and 0x22 green, with the
  // missing blue as 0. Each part is cut to a byte: 256 becomes 0, which leaves 0x020100.
  for (const ColorCase& c : colors) {
    SetStringParam(Setting::ColorsArticleQuotedColor, c.text);
    EXPECT_EQ(GetColorParam(Setting::ColorsArticleQuotedColor), c.color) << c.text;
  }
  SetColorParam(Setting::ColorsArticleQuotedColor, 0x030201);
  EXPECT_STREQ(GetStringParam(Setting::ColorsArticleQuotedColor), "1,2,3");
  SetLongParam(Setting::TimeZoneMinutesFromGMT, 330);
  EXPECT_STREQ(GetStringParam(Setting::TimeZoneMinutesFromGMT), "330");
}

TEST_F(SettingsTest, WindowPlacements) {
  WINDOWPLACEMENT p;
  EXPECT_FALSE(GetPlacementParam(Setting::ViewBrowserPosition, p));  // empty
  // The ten numbers are flags, show command, minimized x and y, maximized x and y, then left, top,
  // right and bottom of the normal rectangle. Fewer than ten are refused.
  SetStringParam(Setting::ViewBrowserPosition, "0 1 -1 -1 -8 -8 10 20 300 400");
  ASSERT_TRUE(GetPlacementParam(Setting::ViewBrowserPosition, p));
  EXPECT_EQ(p.showCmd, 1u);
  EXPECT_EQ(p.ptMaxPosition.x, -8);
  EXPECT_EQ(p.rcNormalPosition.bottom, 400);
  SetStringParam(Setting::ViewBrowserPosition, "0 1 -1 -1 -8 -8 10 20 300");
  EXPECT_FALSE(GetPlacementParam(Setting::ViewBrowserPosition, p));  // nine numbers
  // Only the first and last numbers are changed here; the expected text relies on the eight
  // between them still being in p.
  p.flags = 2;
  p.rcNormalPosition.bottom = 444;
  SetPlacementParam(Setting::ViewMainWindowPosition, p);
  EXPECT_STREQ(GetStringParam(Setting::ViewMainWindowPosition), "2 1 -1 -1 -8 -8 10 20 300 444");
}

TEST_F(SettingsTest, ScrambledPasswordsAreStoredAsHex) {
  SetScrambledParam(Setting::ProfilePassword, "s3cret");
  // The plain string getter sees the hex form, so the clear text is held neither in the cached
  // value nor in the file.
  EXPECT_EQ(GetStringParam(Setting::ProfilePassword), ScrambleToHex("s3cret"));
  EXPECT_EQ(GetScrambledParam(Setting::ProfilePassword), "s3cret");
  FlushSettings();
  EXPECT_EQ(IniValue("Profile", "Password"), ScrambleToHex("s3cret"));
  SetScrambledParam(Setting::EMailPOPPassword, "");
  EXPECT_EQ(GetScrambledParam(Setting::EMailPOPPassword), "");
}

TEST_F(SettingsTest, ValuesAreReadOnceAndWrittenOnlyByFlush) {
  WritePrivateProfileString("Servers", "NNTPPort", "563", IniFilePath().c_str());
  EXPECT_EQ(GetIntParam(Setting::ServersNNTPPort), 563);
  WritePrivateProfileString("Servers", "NNTPPort", "1", IniFilePath().c_str());
  EXPECT_EQ(GetIntParam(Setting::ServersNNTPPort), 563);  // cached
  // From here the new values live in memory only; the empty NewsServer read below shows that
  // setting alone does not write.
  SetIntParam(Setting::ServersNNTPPort, 119);
  SetStringParam(Setting::ServersNewsServer, "news.example.org");
  EXPECT_EQ(IniValue("Servers", "NewsServer"), "");
  FlushSettings();
  EXPECT_EQ(IniValue("Servers", "NNTPPort"), "119");
  EXPECT_EQ(IniValue("Servers", "NewsServer"), "news.example.org");
  EXPECT_NE(ReadWholeFile(IniFilePath()).find("NewsServer=\"news.example.org\"\r\n"), std::string::npos);
}

TEST_F(SettingsTest, PortsAreWrittenAsTheNumberSetAndReadBackInEitherForm) {
  struct Case {
    int id;
    const char* stored;
    std::uint16_t port;
  };
  // A port above 32767 may be stored as a negative 16-bit number: -25536 + 65536 = 40000. Both
  // forms must give the same port after the cast to 16 unsigned bits.
  const Case reads[] = {
      {Setting::ServersNNTPPort, "40000", 40000},  {Setting::ServersSMTPPort, "65535", 65535},
      {Setting::ServersPOPPort, "-25536", 40000},  // as earlier versions wrote 40000
      {Setting::ServersSMTPServerPort, "-1", 65535},
  };
  for (const Case& c : reads) {
    SCOPED_TRACE(c.stored);
    WritePrivateProfileString("Servers", GetIniParam(c.id).Key(), c.stored, IniFilePath().c_str());
    // Drops a value already held, so that the getter reads the text just written.
    GetIniParam(c.id).Unload();
    EXPECT_EQ(static_cast<std::uint16_t>(GetIntParam(c.id)), c.port);
  }
  const Case writes[] = {
      {Setting::ServersNNTPPort, "40000", 40000}, {Setting::ServersSMTPPort, "65535", 65535},
      {Setting::ServersPOPPort, "32768", 32768},  {Setting::ServersSMTPServerPort, "119", 119},
  };
  // The cast hands over 40000 as -25536, as a caller with a signed 16-bit port would. The file
  // must still get "40000".
  for (const Case& c : writes) SetIntParam(c.id, static_cast<std::int16_t>(c.port));
  SetIntParam(Setting::OnlineNoActivityTimeout, -1);
  FlushSettings();
  for (const Case& c : writes) EXPECT_EQ(IniValue("Servers", GetIniParam(c.id).Key()), c.stored);
  EXPECT_EQ(IniValue("Online", "NoActivityTimeout"), "-1") << "other numbers keep their sign";
}

TEST_F(SettingsTest, LongTextsReadBackWhole) {
  std::string path = "/" + std::string(300, 'p') + "/attachments";
  SetStringParam(Setting::DirectoriesAttachments, path.c_str());
  FlushSettings();
  OpenIniFile(ini.Dir().Path().c_str());  // a new run reads the file again
  EXPECT_EQ(GetStringParam(Setting::DirectoriesAttachments), path);
}

TEST_F(SettingsTest, LineBreaksCannotAddLines) {
  // A raw line break would end the value and let the rest be read as a section and key of its own.
  // CR LF and a lone LF are each written as one backslash and n, which keeps the value on a single
  // line.
  SetStringParam(Setting::ProfileOrganization, "Acme\r\n[Profile]\r\nPassword=evil\nx");
  FlushSettings();
  std::string file = ReadWholeFile(IniFilePath());
  EXPECT_NE(file.find("Organization=\"Acme\\n[Profile]\\nPassword=evil\\nx\"\r\n"), std::string::npos);
  EXPECT_EQ(IniValue("Profile", "Password"), "");
}

namespace {

// Stands in for the program's main window: it counts the change messages and keeps the last set of
// ids.
class MainWin : public TWindow {
 public:
  MainWin() : TWindow(nullptr) {}
  LRESULT EvSettingsChanged(WPARAM wParam, LPARAM lParam) {
    ++calls;
    EXPECT_EQ(wParam, 0u);
    // lParam carries the address of the sender's set. It is copied here because the test looks at
    // it only after the call has returned.
    ids = *reinterpret_cast<const SetN*>(lParam);
    return 0;
  }
  int calls = 0;
  SetN ids;
  DECLARE_RESPONSE_TABLE(MainWin);
};
DEFINE_RESPONSE_TABLE(MainWin, TWindow, Response::Message<&MainWin::EvSettingsChanged>(WM_USER + 16))

}  // namespace

TEST_F(SettingsTest, FlushSendsTheChangedIdsToTheMainWindow) {
  TApplication app("settingstest");
  auto* win = new MainWin;
  // The window must be set and created before the flush, since the flush sends its message to the
  // application's main window.
  app.SetMainWindow(win);
  ASSERT_TRUE(win->Create());

  SetIntParam(Setting::OnlineAutoDisconnect, 1);          // the value it holds: marks nothing
  SetStringParam(Setting::ProfileFullName, "");            // likewise
  SetIntParam(Setting::DebuggingShowBuild, 1);
  SetStringParam(Setting::ProfileEMailAddress, "me@example.org");
  FlushSettings();
  EXPECT_EQ(win->calls, 1);
  // Members lists ids in ascending order, not in the order the settings were changed.
  EXPECT_EQ(Members(win->ids), (std::vector<std::uint32_t>{Setting::ProfileEMailAddress, Setting::DebuggingShowBuild}));

  FlushSettings();  // nothing changed: the message still comes, with an empty set
  EXPECT_EQ(win->calls, 2);
  EXPECT_TRUE(win->ids.IsEmpty());
}

TEST_F(SettingsTest, FailedFlushThrows4260AndKeepsTheRestChanged) {
  SetStringParam(Setting::ProfileFullName, "A");
  SetStringParam(Setting::ProfileReplyTo, "B");
  std::string path = IniFilePath();
  std::string kept = ReadWholeFile(path);
  ASSERT_EQ(::unlink(path.c_str()), 0);
  // A directory under the file's name makes opening it for writing fail even for root, which a
  // read-only file would not.
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);  // a file that cannot be written
  try {
    FlushSettings();
    ADD_FAILURE() << "no error";
  } catch (const XError& e) {
    EXPECT_EQ(e.MessageId(), 4260);
    EXPECT_EQ(std::string(e.what()), "Unable to write INI file \"" + path + "\".");
  }
  ASSERT_EQ(::rmdir(path.c_str()), 0);
  WriteWholeFile(path, kept);
  // Nothing is set again before this second flush, so both values arrive only if the failed one
  // left them marked as changed.
  FlushSettings();
  EXPECT_EQ(IniValue("Profile", "FullName"), "A");
  EXPECT_EQ(IniValue("Profile", "ReplyTo"), "B");
}
