// The templates of the common dialogs and their standard controls. A program template that
// varies a common dialog (its own caption, more controls) holds the standard controls:
//
//   Dialog(4437, 0, 0, 264, 134).Caption("Attach Binary File").Font(8, "MS Sans Serif")
//       .Controls(FileDialogControls())
//       .Controls({AutoCheckBox("&Append", 104, 6, 136, 100, 10)})
#pragma once

#include <vector>

#include "platform/win/dialog_template.h"

// The standard templates, registered by resources/dialogs_common.cpp.
constexpr int kFileOpenTemplate = 1536;
constexpr int kFontTemplate = 1543;

// Controls of the file dialogs.
constexpr int kFileNameEdit = 1152;       // the file name
constexpr int kFileList = 1120;           // files of the folder that match the type
constexpr int kFolderList = 1121;         // the folder, its parents and its subfolders
constexpr int kFolderText = 1088;         // the folder's path
constexpr int kFileTypeLabel = 1089;
constexpr int kFileNameLabel = 1090;
constexpr int kFolderLabel = 1091;
constexpr int kPlacesLabel = 1092;
constexpr int kFileTypeCombo = 1136;
constexpr int kPlacesCombo = 1137;        // the home folder and the root, as drives were
constexpr int kHelpButton = 1038;
constexpr int kReadOnlyCheck = 1040;

// Controls of the font dialog.
constexpr int kFaceCombo = 1136;
constexpr int kStyleCombo = 1137;
constexpr int kSizeCombo = 1138;
constexpr int kColorCombo = 1139;
constexpr int kApplyButton = 1026;
constexpr int kStrikeOutCheck = 1040;
constexpr int kUnderlineCheck = 1041;
constexpr int kEffectsGroup = 1072;
constexpr int kSampleGroup = 1073;
constexpr int kSampleText = 1092;
constexpr int kFontDescription = 1093;

// The standard controls, in dialog units, for a dialog 264 by 134 (file) or 264 by 140 (font).
std::vector<DialogItemTemplate> FileDialogControls();
std::vector<DialogItemTemplate> FontDialogControls();
