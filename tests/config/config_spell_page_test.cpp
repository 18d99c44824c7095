// The Spelling page of the Preferences dialog: its language becomes the default spelling
// language of all groups, and its custom dictionary is edited as in the options dialog.
#include "config/config_spell_page.h"

#include <gtest/gtest.h>

#include "compose/spell/compressed_lexicon_writer.h"
#include "compose/spell/spell_dir.h"
#include "config/preferences_dlg.h"
#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/application.h"
#include "platform/framework/window.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/win_controls.h"
#include "store/def_group_props.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/scripted_dialog.h"
#include "tests/support/temp_dir.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/property_page.h"

namespace {

constexpr int kSpellingTab = 9;

// Sets up an application with a main window, temporary settings and shared directories, and main
// dictionaries for two languages, so that the Preferences dialog can run and offer a choice of
// language.
class ConfigSpellPageTest : public ::testing::Test {
 protected:
  ConfigSpellPageTest() {
    app.SetMainWindow(main);
    main->Create();
    SetIniPaths(ini.Dir().Path(), shared.Path());
    // Done once the paths point at the temporary directories, and repeated in the destructor so
    // that later tests do not go on with dictionaries from here.
    SpellDir::Reset();
    for (const char* code : {"enu", "eng"}) {
      spell::LexiconWriteResult result;
      EXPECT_TRUE(spell::WriteCompressedLexicon(shared.File(std::string("main") + code + ".clx"), {"colour", "color"}, 1033, {}, result));
    }
    ResetMessageBoxes();
  }
  ~ConfigSpellPageTest() override { SpellDir::Reset(); }

  // Opens the Preferences dialog, turns to the Spelling page and hands both to the script. The
  // script is captured by reference, which works because RunPreferencesDlg does not return before
  // the dialog has ended. It must therefore close the dialog itself.
  void Run(const std::function<void(PreferencesDlg& dialog, HWND page)>& script) {
    OnNextDialog([&](HWND window) {
      auto* dialog = dynamic_cast<PreferencesDlg*>(TWindow::GetWindowPtr(window));
      ASSERT_NE(dialog, nullptr);
      dialog->SelectPage(kSpellingTab);
      // Lets the messages from the page change run before the page's handle is taken.
      PumpMessagesFor(20);
      script(*dialog, dialog->GetPage()->GetHandle());
    });
    RunPreferencesDlg(main);
  }

  // Members are destroyed in reverse order, so the two directories outlast the application object.
  IniFixture ini;
  TempDir shared;
  TApplication app{"kolvi"};
  TWindow* main = new TWindow(nullptr, "Main");
};

TEST_F(ConfigSpellPageTest, ItsLanguageBecomesEveryGroupsDefault) {
  Run([](PreferencesDlg& dialog, HWND page) {
    EXPECT_EQ(GetDlgItemString(page, 107), "Custom Dictionary for English (American)");
    // The start index -1 makes the search cover the list from its top. Selecting by message does
    // not notify the page, so the change notification is sent by hand on the next line.
    SendDlgItemMessage(page, 108, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("English (International)"));
    SendMessage(page, WM_COMMAND, MAKEWPARAM(108, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(page, 108)));
    EXPECT_EQ(GetDlgItemString(page, 107), "Custom Dictionary for English (International)");
    // Added after the language was switched, so the word has to go to the international
    // dictionary. The file checked at the end carries language 2057 for that reason.
    SetDlgItemString(page, 110, "Kolvi");
    PressButton(page, 111);
    CheckDlgItem(page, 101, false);
    PressButton(dialog, IDOK);
  });
  EXPECT_EQ(DefGroupProps::GetDefaults().GetSpellLanguage(), "eng");
  EXPECT_EQ(GetIntParam(Setting::SpellingCheckRepeatedWords), 0);
  EXPECT_EQ(ReadWholeFile(ini.Dir().File("custeng.tlx")), "#LID 2057 1 1\r\nKolvi\r\n");
  // The default record lives for the whole run of the tests.
  DefGroupProps::SetDefaultSpellLanguage("enu");
}

}  // namespace
