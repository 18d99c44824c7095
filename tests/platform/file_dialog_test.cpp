/*
 * Runs the common open and save dialogs without a user and checks the filter and path helpers they
 * rest on. Dialog actions and message box answers are queued before GetOpenFileName or
 * GetSaveFileName is called, since the call returns only once an action has closed the dialog.
 * Actions run in the order queued, and a refused name leaves the dialog open for the next one.
 * Results are read from the buffers that OPENFILENAME points to and from the hooks' records.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "platform/win/common_dialog_templates.h"
#include "platform/win/common_dialog_test_hook.h"
#include "platform/win/file_dialog_model.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/windows.h"
#include "tests/support/temp_dir.h"

namespace {

// Pairs of shown name and pattern; the written last null and the literal's own one together end
// the list. Filter indices count pairs from 1, so 2 means all files.
const char kFilter[] = "Text Files (*.txt)\0*.txt\0All Files (*.*)\0*.*\0";

// Keeps the buffers beside the structure that points into them. A copy's pointers would still lead
// to the first object, so pass it by reference.
struct OpenData {
  explicit OpenData(const std::string& folder, DWORD flags) : initialDir(folder) {
    ofn.lpstrFilter = kFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.lpstrInitialDir = initialDir.c_str();
    ofn.Flags = flags;
    ofn.lpstrCustomFilter = custom;
    ofn.nMaxCustFilter = sizeof custom;
  }
  std::string initialDir;
  char file[80] = {};
  char title[20] = {};
  char custom[40] = {};
  OPENFILENAME ofn;
};

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

TEST(FileDialogModelTest, FiltersPatternsAndFolders) {
  std::vector<FileType> types = ParseFileFilter("Text (*.txt)\0*.txt;*.TEXT\0All\0*.*\0");
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].patterns, (std::vector<std::string>{"*.txt", "*.TEXT"}));
  // Matching ignores case and covers the whole name; *.* also takes names without a dot, and *.txt
  // passes over names that begin with one.
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {{"A.TXT", "*.txt", true}, {"a.txt.bak", "*.txt", false}, {"README", "*.*", true},
               {"b.doc", "?.doc", true}, {".hidden.txt", "*.txt", false}};
  for (const Case& c : cases) EXPECT_EQ(MatchesFilePattern(c.name, c.pattern), c.match) << c.name;
  EXPECT_EQ(NormalFolder("/a/./b/../c/"), "/a/c");
  EXPECT_EQ(NormalFolder("/.."), "/");
  EXPECT_EQ(FolderChain("/a/b"), (std::vector<std::string>{"/", "/a", "/a/b"}));
  EXPECT_EQ(ResolveTypedPath("/home/x", "y.txt"), "/home/x/y.txt");
  EXPECT_EQ(ResolveTypedPath("/", "/etc"), "/etc");
}

TEST(FileDialogTest, TheTestChoosesAFileOfTheChosenTypeInTheInitialFolder) {
  TempDir dir;
  Touch(dir.File("b.txt"));
  Touch(dir.File("a.doc"));
  OpenData data(dir.Path(), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
  std::vector<std::string> listed;
  // Runs inside the dialog call, before the next action switches the type, so it reads the list as
  // filter 1 shows it.
  QueueCommonDialogAction([&](HWND dialog) {
    HWND files = GetDlgItem(dialog, kFileList);
    for (int i = 0; i < SendMessage(files, LB_GETCOUNT, 0, 0); ++i) {
      char name[64];
      SendMessage(files, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
      listed.push_back(name);
    }
  });
  QueueCommonDialogAction(ChooseFileAction("a.doc", 2));
  ASSERT_TRUE(GetOpenFileName(&data.ofn));
  EXPECT_EQ(listed, (std::vector<std::string>{"b.txt"}));
  EXPECT_EQ(std::string(data.file), dir.File("a.doc"));
  EXPECT_STREQ(data.title, "a.doc");
  EXPECT_EQ(data.ofn.nFilterIndex, 2u);
  // The folder path ends in a slash, so its length is the index of the name's first character: 5
  // for /t/d/.
  EXPECT_EQ(data.ofn.nFileOffset, dir.Path().size());
  EXPECT_EQ(std::string(data.file + data.ofn.nFileExtension), "doc");
  ASSERT_EQ(ShownCommonDialogs().size(), 1u);
  EXPECT_EQ(ShownCommonDialogs()[0].kind, "open");
  EXPECT_EQ(ShownCommonDialogs()[0].folder + "/", dir.Path());
  EXPECT_EQ(QueuedCommonDialogActions(), 0);
}

TEST(FileDialogTest, ChecksRefuseAMissingFileAndTheHookCanRefuseAName) {
  TempDir dir;
  Touch(dir.File("kept.txt"));
  OpenData data(dir.Path(), OFN_FILEMUSTEXIST | OFN_ENABLEHOOK);
  // Static, so the lambda needs no capture and still converts to a plain function pointer.
  static int refusals = 0;
  refusals = 1;
  data.ofn.lpfnHook = [](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
    return msg == RegisterWindowMessage(FILEOKSTRING) && refusals-- > 0 ? TRUE : FALSE;
  };
  QueueMessageBoxAnswer(IDOK);
  QueueCommonDialogAction(ChooseFileAction("missing.txt"));
  QueueCommonDialogAction(ChooseFileAction("kept.txt"));  // refused once by the hook
  QueueCommonDialogAction(ChooseFileAction("kept"));      // no extension: no such file either
  QueueMessageBoxAnswer(IDOK);
  QueueCommonDialogAction(ChooseFileAction(dir.File("kept.txt")));
  ASSERT_TRUE(GetOpenFileName(&data.ofn));
  EXPECT_EQ(std::string(data.file), dir.File("kept.txt"));
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_NE(ShownMessageBoxes()[0].text.find("File not found"), std::string::npos);
  // Only names that pass the file check reach the hook: kept.txt takes the count from 1 to 0 and
  // is refused, the full path takes it from 0 to -1 and is accepted.
  EXPECT_EQ(refusals, -1);
}

TEST(FileDialogTest, SaveAddsTheDefaultExtensionAsksBeforeReplacingAndCancelLeavesTheBuffer) {
  TempDir dir;
  Touch(dir.File("old.txt"));
  OpenData data(dir.Path(), OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT);
  data.ofn.lpstrDefExt = "txt";
  // Typing old gives old.txt, which exists, so the prompt appears and No keeps the dialog open;
  // new.txt does not exist and needs no answer.
  QueueMessageBoxAnswer(IDNO);
  QueueCommonDialogAction(ChooseFileAction("old"));
  QueueCommonDialogAction(ChooseFileAction("new"));
  ASSERT_TRUE(GetSaveFileName(&data.ofn));
  EXPECT_EQ(std::string(data.file), dir.File("new.txt"));
  EXPECT_EQ(ShownCommonDialogs().back().kind, "save");

  // A typed pattern becomes the custom type.
  OpenData patterned(dir.Path(), 0);
  QueueCommonDialogAction(ChooseFileAction("*.doc"));
  QueueCommonDialogAction(ChooseFileAction("x.doc"));
  ASSERT_TRUE(GetSaveFileName(&patterned.ofn));
  // The description before the pattern is empty and its null fills index 0, so the pattern begins
  // at 1.
  EXPECT_EQ(std::string(patterned.custom + 1), "*.doc");

  OpenData cancelled(dir.Path(), 0);
  std::strcpy(cancelled.file, "keep.me");
  QueueCommonDialogAction(CancelDialogAction());
  EXPECT_FALSE(GetOpenFileName(&cancelled.ofn));
  EXPECT_STREQ(cancelled.file, "keep.me");
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST(FileDialogTest, APathTooLongForTheBufferIsRefusedNotCut) {
  TempDir dir;
  OpenData data(dir.Path(), 0);
  // Room for the folder, three characters and the null: ok fits, the 17 characters of
  // much-too-long.txt do not.
  data.ofn.nMaxFile = static_cast<DWORD>(dir.Path().size() + 4);
  QueueMessageBoxAnswer(IDOK);
  QueueCommonDialogAction(ChooseFileAction("much-too-long.txt"));
  QueueCommonDialogAction(ChooseFileAction("ok"));
  ASSERT_TRUE(GetSaveFileName(&data.ofn));
  EXPECT_EQ(std::string(data.file), dir.File("ok"));
  EXPECT_NE(ShownMessageBoxes().at(0).text.find("too long"), std::string::npos);
}

}  // namespace
