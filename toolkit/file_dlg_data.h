// The data of a file dialog that remembers, per purpose, where the user last was: the folder,
// the file pattern and the file type, kept in one string setting of [Directories] as
// "%s, %s, %d". Built from that setting, it gives the dialog its starting folder, its file
// type and a custom type for a pattern that no listed type covers; Save writes it back.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/open_save_dialog.h"
#include "platform/win/windows.h"

// The flags of the program's open dialogs and of Save Messages As.
constexpr DWORD kOpenDialogFlags = OFN_FILEMUSTEXIST | OFN_SHOWHELP | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
constexpr DWORD kSaveDialogFlags = OFN_PATHMUSTEXIST | OFN_SHOWHELP | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;

class FileDlgData : public TOpenSaveDialog::TData {
 public:
  // The filter comes from the message: descriptions and patterns, each followed by '|'.
  // defaultName may be null or empty.
  FileDlgData(DWORD flags, UINT filterId, WORD settingId, const char* defaultName);

  // Remembers the chosen file's folder, the custom pattern and the file type; only after OK.
  void Save() const;
  std::string GetFileName() const { return FileName; }
  // Gives the common dialog the custom filter buffer to show and fill.
  void SetCustomFilter(OPENFILENAME& ofn);

  // The custom type's description and pattern; both empty when there is none.
  std::string CustomDescription() const;
  std::string CustomPattern() const;

  WORD SettingId;

 private:
  // Description, NUL, pattern, NUL, NUL; three NULs when there is no custom type.
  std::vector<char> customFilter;
  std::vector<char> initialDir;
};
