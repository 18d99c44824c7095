/*
 * Lays out the controls of the file and font dialogs as lists of templates, built anew on each
 * call. The four numbers after an id are x, y, width and height in dialog units. The order of
 * entries matters: it is the tab order, and a label's access key moves to the control that follows
 * it, so a label must stay directly before its field.
 */
#include "platform/win/common_dialog_templates.h"

// The height of 60 for the drop-down lists includes the list that opens. SS_NOPREFIX keeps an & in
// a folder name from being taken as an access key mark.
std::vector<DialogItemTemplate> FileDialogControls() {
  return {
      LText("File &Name:", kFileNameLabel, 6, 6, 90, 9),
      EditText(kFileNameEdit, 6, 16, 90, 12, ES_AUTOHSCROLL),
      ListBox(kFileList, 6, 32, 90, 68, LBS_SORT | WS_VSCROLL),
      LText("&Folders:", kFolderLabel, 104, 6, 92, 9),
      LText("", kFolderText, 104, 16, 92, 9, SS_NOPREFIX),
      ListBox(kFolderList, 104, 32, 92, 68, WS_VSCROLL),
      LText("List Files of &Type:", kFileTypeLabel, 6, 104, 90, 9),
      ComboBox(kFileTypeCombo, 6, 114, 90, 60, CBS_DROPDOWNLIST | WS_VSCROLL),
      LText("&Places:", kPlacesLabel, 104, 104, 92, 9),
      ComboBox(kPlacesCombo, 104, 114, 92, 60, CBS_DROPDOWNLIST | WS_VSCROLL),
      DefPushButton("OK", IDOK, 208, 6, 50, 14, WS_GROUP),
      PushButton("Cancel", IDCANCEL, 208, 24, 50, 14, WS_GROUP),
      PushButton("&Help", kHelpButton, 208, 46, 50, 14, WS_GROUP),
      AutoCheckBox("&Read Only", kReadOnlyCheck, 208, 68, 50, 12, WS_GROUP),
  };
}

// Only the faces are sorted. Styles and sizes keep the order in which they are added; sorted as
// text, size 10 would come before 8.
std::vector<DialogItemTemplate> FontDialogControls() {
  return {
      LText("&Font:", 1088, 6, 3, 80, 9),
      ComboBox(kFaceCombo, 6, 13, 94, 54, CBS_SIMPLE | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL),
      LText("Font St&yle:", 1089, 108, 3, 60, 9),
      ComboBox(kStyleCombo, 108, 13, 64, 54, CBS_SIMPLE | CBS_AUTOHSCROLL | WS_VSCROLL),
      LText("&Size:", 1090, 179, 3, 30, 9),
      ComboBox(kSizeCombo, 179, 13, 32, 54, CBS_SIMPLE | CBS_AUTOHSCROLL | WS_VSCROLL),
      DefPushButton("OK", IDOK, 218, 6, 40, 14, WS_GROUP),
      PushButton("Cancel", IDCANCEL, 218, 23, 40, 14, WS_GROUP),
      PushButton("&Apply", kApplyButton, 218, 40, 40, 14, WS_GROUP),
      PushButton("&Help", kHelpButton, 218, 57, 40, 14, WS_GROUP),
      GroupBox("Effects", kEffectsGroup, 6, 72, 84, 64, WS_GROUP),
      AutoCheckBox("Stri&keout", kStrikeOutCheck, 10, 82, 49, 10, WS_TABSTOP),
      AutoCheckBox("&Underline", kUnderlineCheck, 10, 94, 51, 10),
      LText("&Color:", 1091, 10, 108, 30, 9),
      ComboBox(kColorCombo, 10, 118, 76, 100, CBS_DROPDOWNLIST | WS_VSCROLL),
      GroupBox("Sample", kSampleGroup, 98, 72, 160, 49, WS_GROUP),
      CText("AaBbYyZz", kSampleText, 104, 81, 149, 37, SS_NOPREFIX),
      LText("", kFontDescription, 98, 124, 160, 12, SS_NOPREFIX),
  };
}
