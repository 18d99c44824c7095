/*
 * Runs save, open and font dialogs with no user present. A test queues actions first, because
 * Execute returns only when the dialog closes; the actions then run in order against the live
 * dialog. A choice that is refused leaves the dialog open, so the next queued action gets its
 * turn. Results come back through the data struct that the dialog was built on, and the shown
 * dialogs and message boxes are logged for the checks afterwards.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QStringList>

#include <cstring>
#include <fstream>

#include "platform/framework/application.h"
#include "platform/framework/check_box.h"
#include "platform/framework/choose_font_dialog.h"
#include "platform/framework/open_save_dialog.h"
#include "platform/win/common_dialog_templates.h"
#include "platform/win/common_dialog_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kSaveTemplate = 31201;

KOLVI_DIALOG_TEMPLATES(commonDialogTestTemplates,
                       Dialog(kSaveTemplate, 0, 0, 264, 150).Caption("Save Things").Font(8, "MS Sans Serif")
                           .Controls(FileDialogControls())
                           .Controls({AutoCheckBox("Append to &Existing file", 104, 6, 136, 120, 10)}))

// A save dialog whose template adds a check box, bound by id, and that refuses to replace a file
// unless the box is checked, as a program's dialog does.
class SaveThingsDialog : public TFileSaveDialog {
 public:
  // The check box object exists before any window does; it gets its HWND when the dialog is set
  // up, through id 104, which must match the template.
  SaveThingsDialog(TData& data) : TFileSaveDialog(nullptr, data, kSaveTemplate), Append(new TCheckBox(this, 104)) {}
  void SetupWindow() override {
    TFileSaveDialog::SetupWindow();
    // Read only after the base SetupWindow, which is where the child objects get their windows.
    setUp = Append->HWindow != nullptr;
    Append->Check();
  }
  bool EvFileNameOK() override {
    ++asked;
    // A false return keeps the dialog open. With the box off, a name that can be opened for
    // reading is refused; with it on, every name passes.
    return Append->GetCheck() == BF_CHECKED || !std::ifstream(ofn.lpstrFile).good();
  }
  TCheckBox* Append;
  bool setUp = false;
  int asked = 0;
};

class CommonDialogTest : public testing::Test {
 protected:
  TApplication app{"commondialogtest"};
};

TEST_F(CommonDialogTest, AProgramTemplateAddsControlsThatTheDialogObjectBindsAndAsks) {
  TempDir dir;
  std::ofstream(dir.File("there.txt")) << "x";
  TOpenSaveDialog::TData data(OFN_PATHMUSTEXIST, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*|", nullptr,
                              const_cast<char*>(dir.Path().c_str()), nullptr, 80, 1);
  SaveThingsDialog dialog(data);
  // SetupWindow has checked the box, so it must be cleared before the first choice or there.txt
  // would be accepted.
  QueueCommonDialogAction([](HWND d) { CheckDlgButton(d, 104, BST_UNCHECKED); });
  QueueCommonDialogAction(ChooseFileAction("there.txt"));  // refused: it exists and Append is off
  QueueCommonDialogAction(ChooseFileAction("fresh.txt", 2));
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_TRUE(dialog.setUp);
  // One call for the refused there.txt and one for fresh.txt.
  EXPECT_EQ(dialog.asked, 2);
  EXPECT_EQ(std::string(data.FileName), dir.File("fresh.txt"));
  // The filter string holds pairs of description and pattern, counted from 1, so 2 is the "All
  // Files" pair.
  EXPECT_EQ(data.FilterIndex, 2);
  EXPECT_EQ(ShownCommonDialogs().at(0).title, "Save Things");

  TOpenSaveDialog::TData cancelled(0, "All|*.*|");
  TFileOpenDialog open(nullptr, cancelled, 0, "Pick");
  QueueCommonDialogAction(CancelDialogAction());
  EXPECT_EQ(open.Execute(), IDCANCEL);
  EXPECT_EQ(ShownCommonDialogs().at(1).title, "Pick");
}

TEST_F(CommonDialogTest, FontDialogStartsFromTheLogicalFontAndGivesTheChoiceBack) {
  QStringList fixed;
  for (const QString& family : QFontDatabase::families())
    if (QFontDatabase::isFixedPitch(family)) fixed << family;
  // The dialog is limited to fixed-pitch faces, so the test needs at least one on the system.
  ASSERT_FALSE(fixed.isEmpty());
  std::string face = fixed.front().toStdString();
  TChooseFontDialog::TData data;
  data.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST | CF_FIXEDPITCHONLY;
  std::strcpy(data.LogFont.lfFaceName, "Courier New");
  data.LogFont.lfHeight = -13;
  // Tenths of a point: 100 shows as "10" in the size box.
  data.PointSize = 100;
  TChooseFontDialog dialog(nullptr, data);
  std::string shownSize;
  bool onlyFixed = true;
  QueueCommonDialogAction([&](HWND d) {
    char size[8];
    GetDlgItemText(d, kSizeCombo, size, sizeof size);
    shownSize = size;
    HWND faces = GetDlgItem(d, kFaceCombo);
    for (int i = 0; i < SendMessage(faces, CB_GETCOUNT, 0, 0); ++i) {
      char name[LF_FACESIZE * 2];
      SendMessage(faces, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
      onlyFixed = onlyFixed && QFontDatabase::isFixedPitch(QString::fromUtf8(name));
    }
  });
  // The unknown face raises a message box inside Execute, so its answer has to be waiting
  // beforehand.
  QueueMessageBoxAnswer(IDOK);
  QueueCommonDialogAction(ChooseFontAction("No Such Face At All", 12, true, false));  // refused
  QueueCommonDialogAction(ChooseFontAction(face, 12, true, false));
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(shownSize, "10");
  EXPECT_TRUE(onlyFixed);
  // A face name is cut to LF_FACESIZE - 1 characters, which leaves room for the terminating null.
  EXPECT_EQ(std::string(data.LogFont.lfFaceName), face.substr(0, LF_FACESIZE - 1));
  EXPECT_EQ(data.PointSize, 120);
  EXPECT_EQ(data.LogFont.lfWeight, FW_BOLD);
  EXPECT_EQ(data.LogFont.lfItalic, 0);
  // 120 tenths of a point at 96 dots per inch is 120 * 96 / 720 = 16 pixels, negative because it
  // is a character height.
  EXPECT_EQ(data.LogFont.lfHeight, -MulDiv(120, 96, 720));
  EXPECT_EQ(ShownMessageBoxes().size(), 1u);
}

}  // namespace
