// The setup dialog's import from another news reader: the fields from its settings files, and its
// group list, with subscriptions and read marks, merged into the group database at once.
#include <cstdarg>
#include <fstream>
#include <memory>
#include <string_view>

#include "config/auto_init_dlg.h"
#include "config/get_dir_dlg.h"
#include "config/setup_dlg.h"
#include "foundation/filename.h"
#include "foundation/message_box.h"
#include "foundation/product.h"
#include "foundation/resource_string.h"
#include "platform/win/win_profile.h"
#include "store/abs_date.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_file_view.h"
#include "store/new_groups_buf.h"
#include "store/store_neighbours.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/f_edit.h"
#include "toolkit/progress_dlg.h"

namespace {

// The values index kReaders, which ImportFromIni and ImportViaDirectory look up by the member
// reader, so their order has to match that table.
enum Reader : std::uint16_t { kNetscape = 0, kNewsXpress = 1, kTrumpet = 2, kWinVn = 3 };

constexpr unsigned kTextSetupCaption = 4609;
constexpr unsigned kTextCopied = 4610;
constexpr unsigned kTextSomeMissing = 4611;
constexpr unsigned kTextProgramFileMissing = 4612;
constexpr unsigned kTextGroupFileMissing = 4613;
constexpr unsigned kTextGroupsCopied = 4614;
constexpr unsigned kTextLinesSkipped = 4705;
constexpr DWORD kCopyingGroupsDlg = 20620;
constexpr std::uint16_t kReadingWeight = 34;
constexpr int kProfileEntrySize = 256;
constexpr std::size_t kLongestGroupName = 255;

// The text is formatted once here and then handed on as the argument of "%s", so a percent sign in
// a file path is not taken for a format of its own.
void ShowSetupMessage(UINT icon, unsigned textId, ...) {
  std::va_list args;
  va_start(args, textId);
  const std::string text = FormatResourceStringV(textId, args);
  va_end(args);
  const std::string caption = FormatResourceString(kTextSetupCaption, kProductWord);
  FormatMessageBox(MB_OK | icon, textId, caption.c_str(), "%s", text.c_str());
}

std::string InDirectory(const std::string& directory, const char* name) {
  Filename path(name);
  path.SetDirectoryPath(directory.c_str());
  return path.Path();
}

bool IsRegularFile(const std::string& path) { return Filename(path.c_str()).PathKind() == 1; }

std::string WindowsDirectory() {
  char directory[kProfileEntrySize] = "";
  GetWindowsDirectory(directory, sizeof directory);
  return directory;
}

// Lines read whole, the progress set before each from the bytes read so far.
template <class Take>
void ReadLines(ProgressDlg* progress, std::istream& in, LONG done, LONG total, Take take) {
  // The position is set before each read, so the pass that meets the end of the file still reports
  // the last line. The size is added before the '\r' is cut off, plus one for the newline that
  // getline drops: "a.b: 1-5" with CR and LF gives 9 characters and counts as 10 bytes. This is
  // why the callers open their files in binary mode.
  for (std::string line;;) {
    if (progress) progress->SetProgress(done, total);
    if (!std::getline(in, line)) break;
    done += static_cast<LONG>(line.size() + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    take(line);
  }
}

// A name that would reach the group database changed, or not at all, is counted as skipped.
void AddGroup(NewGroupsBuf& buffer, std::string_view name, bool subscribed, std::uint32_t highest,
              GroupLineCounts& counts) {
  // Both tests come before the buffer is touched, so a refused name leaves nothing behind but its
  // count.
  if (!IsGoodGroupName(name) || name.size() > kLongestGroupName) {
    ++counts.skipped;
    return;
  }
  // A string_view need not end in a null character, so the name is copied into a string before it
  // is passed as a C string.
  buffer.AddGroup(std::string(name).c_str(), subscribed, highest);
  ++counts.added;
}

}  // namespace

void SetupDlg::CmUseOtherProgram() {
  AutoInitDlg choice(this, reader, copyGroups);
  const int answer = choice.RunModal();
  // Both choices are taken over before the answer is tested, so the next opening of the dialog
  // starts from them even after a cancel.
  reader = choice.GetReader();
  copyGroups = choice.GetCopyGroups();
  if (answer != IDOK) return;

  std::string missingFile;
  ImportResult result;
  switch (reader) {
    case kNetscape: result = ImportNetscape(missingFile); break;
    case kTrumpet: result = ImportTrumpet(missingFile); break;
    // The other readers have no special way to find their files: the user names the directory, and
    // kReaders gives the name of the settings file in it.
    default: result = ImportViaDirectory(missingFile); break;
  }
  switch (result) {
    case kImportComplete:
    case kImportIncomplete:
      ShowSetupMessage(MB_ICONINFORMATION, result == kImportComplete ? kTextCopied : kTextSomeMissing);
      // With the fields filled, OK is the likely next step, so Enter now triggers it. This is done
      // for an incomplete import too, but not for a missing file or a cancel.
      SetDefaultButton(GetHandle(), IDOK);
      break;
    case kImportFileMissing:
      ShowSetupMessage(MB_ICONEXCLAMATION, kTextProgramFileMissing, kProductWord, missingFile.c_str());
      break;
    case kImportCancelled: break;
  }
}

ImportResult SetupDlg::ImportNetscape(std::string& missingFile) {
  char ini[kProfileEntrySize] = "";
  // WIN.INI names the settings file in its [Netscape] section. An absent entry leaves the buffer
  // empty, and the user is then asked for the directory instead.
  GetProfileString("Netscape", "ini", "", ini, sizeof ini);
  if (!*ini) return ImportViaDirectory(missingFile);
  // A path of the other system is looked for by its name where WIN.INI is.
  return ImportFromIni(PlaceInDirectory(ini, WindowsDirectory()), missingFile);
}

ImportResult SetupDlg::ImportViaDirectory(std::string& missingFile) {
  GetDirDlg where(this, reader);
  if (where.RunModal() != IDOK) return kImportCancelled;
  return ImportFromIni(InDirectory(where.GetDirectory(), kReaders[reader].iniFile), missingFile);
}

// Looks for the settings file at the given path, then under the same name in the Windows
// directory. If both fail, the fields and the group database stay as they were, and missingFile
// holds the bare name for the caller's message.
ImportResult SetupDlg::ImportFromIni(const std::string& iniPath, std::string& missingFile) {
  const ReaderInfo& info = kReaders[reader];
  const Filename given(iniPath.c_str());
  const std::string directory = given.DirectoryPath();
  std::string ini = iniPath;
  if (!IsRegularFile(ini)) {
    ini = InDirectory(WindowsDirectory(), given.NameExt().c_str());
    if (!IsRegularFile(ini)) {
      missingFile = given.NameExt();
      return kImportFileMissing;
    }
  }
  // FindNewsrc gets the directory of the path first given as well as the file really found, since
  // the two differ after the fallback to the Windows directory. The outcome of the group list does
  // not change the result, which speaks for the settings alone.
  if (copyGroups) ImportNewsrc(FindNewsrc(info, ini, directory));
  const ImportedSettings settings = ReadReaderIni(info, ini);
  FillTargets(settings);
  return settings.Result();
}

ImportResult SetupDlg::ImportTrumpet(std::string& missingFile) {
  GetDirDlg where(this, kTrumpet);
  if (where.RunModal() != IDOK) return kImportCancelled;
  // The groups are merged before news.prm is looked at, so they stay in the database even when
  // this method then returns kImportFileMissing.
  if (copyGroups) ImportTrumpetGroups(where.GetDirectory());
  // Set ahead of the test, so the failing return needs no further step. CmUseOtherProgram uses the
  // name with kImportFileMissing and ignores it otherwise.
  missingFile = InDirectory(where.GetDirectory(), "news.prm");
  ImportedSettings settings;
  if (!IsRegularFile(missingFile) || !ReadNewsPrm(missingFile, settings)) return kImportFileMissing;
  FillTargets(settings);
  return settings.Result();
}

void SetupDlg::FillTargets(const ImportedSettings& settings) {
  // Bit i of filled tells that values[i] was found; a field without its bit keeps what the user
  // typed. With filled = 5 (bits 0 and 2) the news server and the address are set, the mail server
  // and the name are left alone.
  for (int i = 0; i < kTargetCount; ++i)
    if (settings.filled & 1u << i) targets[i]->SetText(settings.values[i].c_str());
}

void SetupDlg::ImportNewsrc(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!IsRegularFile(path) || !in) {
    ShowSetupMessage(MB_ICONEXCLAMATION, kTextGroupFileMissing, kProductWord, path.c_str());
    return;
  }
  // The lambda holds the local stream by reference. That works because CopyGroupList calls it
  // before it returns.
  CopyGroupList([&](ProgressDlg& progress, NewGroupsBuf& buffer) {
    return ParseGroupLines(&progress, in, FileSizeAtLeastOne(path), false, ":!", ":", buffer);
  });
}

void SetupDlg::ImportTrumpetGroups(const std::string& directory) {
  const std::string newsIni = InDirectory(directory, "news.ini");
  const std::string newsGrp = InDirectory(directory, "news.grp");
  std::ifstream ini(newsIni, std::ios::binary);
  if (!IsRegularFile(newsIni) || !ini) {
    ShowSetupMessage(MB_ICONEXCLAMATION, kTextGroupFileMissing, kProductWord, newsIni.c_str());
    return;
  }
  // news.grp is a plain list of further names; without it news.ini is enough.
  std::ifstream grp;
  if (IsRegularFile(newsGrp)) grp.open(newsGrp, std::ios::binary);
  // One progress range covers both files. With 3000 bytes in news.ini and 1000 in news.grp the
  // total is 4000, and the second file goes on from 3000; after a heading of 20 characters its
  // first name starts at 3021.
  const LONG done = FileSizeAtLeastOne(newsIni);
  const LONG total = done + (grp.is_open() ? FileSizeAtLeastOne(newsGrp) : 0);
  CopyGroupList([&](ProgressDlg& progress, NewGroupsBuf& buffer) {
    GroupLineCounts counts = ParseGroupLines(&progress, ini, total, true, "YyNn", "Yy", buffer);
    if (!grp.is_open()) return counts;
    std::string first;
    std::getline(grp, first);  // the list's heading
    ReadLines(&progress, grp, done + static_cast<LONG>(first.size() + 1), total, [&](const std::string& line) {
      // The name is the first word of the line, and whatever follows it is ignored. A blank line
      // is passed over without being counted as skipped. When no blank follows the name, end is
      // npos and substr stops at the end of the line.
      const std::size_t start = line.find_first_not_of(" \t");
      if (start == std::string::npos) return;
      const std::size_t end = line.find_first_of(" \t", start);
      // The plain list tells nothing of subscriptions or read articles, so its groups go in
      // unsubscribed with a highest number of 0.
      AddGroup(buffer, std::string_view(line).substr(start, end - start), false, 0, counts);
    });
    return counts;
  });
}

// A line that ParseGroupLine refuses enters neither count; skipped covers just those lines whose
// name AddGroup turns down. A null progress is allowed and reads without reporting.
GroupLineCounts SetupDlg::ParseGroupLines(ProgressDlg* progress, std::istream& in, LONG total, bool newsIniForm,
                                          const char* marks, const char* subscribedMarks, NewGroupsBuf& buffer) {
  GroupLineCounts counts;
  ReadLines(progress, in, 0, total, [&](const std::string& line) {
    GroupLine group;
    if (ParseGroupLine(line, newsIniForm, marks, subscribedMarks, group))
      AddGroup(buffer, group.name, group.subscribed, group.highest, counts);
  });
  return counts;
}

void SetupDlg::CopyGroupList(const std::function<GroupLineCounts(ProgressDlg&, NewGroupsBuf&)>& read) {
  GroupLineCounts counts;
  {
    // The block closes the view, the buffer and the progress dialog before the result is shown.
    // The buffer comes from the view and is declared after it, so it is destroyed first.
    GroupFileView groups(GetDocMgr());
    std::unique_ptr<NewGroupsBuf> buffer(groups.CreateNewGroupsBuf());
    std::unique_ptr<ProgressDlg> progress = MakeProgressDlg(this, kCopyingGroupsDlg);
    progress->Create();
    // The stage has to be open before read runs, as the positions that ReadLines sets belong to
    // it.
    progress->BeginStage(kReadingWeight);
    counts = read(*progress, *buffer);
    // Groups the database holds already keep their own marks; none is removed.
    groups.MergeGroupList(*buffer, AbsDate::GetCurrentGmt().GetGmtSeconds(), 0, progress.get());
    progress->Destroy(IDOK);
  }
  std::string text = FormatResourceString(kTextGroupsCopied, counts.added, kProductWord);
  // The sentence on skipped lines is added only when there are some, so a list without them gives
  // the plain message.
  if (counts.skipped) text += FormatResourceString(kTextLinesSkipped, counts.skipped);
  const std::string caption = FormatResourceString(kTextSetupCaption, kProductWord);
  FormatMessageBox(MB_OK | MB_ICONINFORMATION, kTextGroupsCopied, caption.c_str(), "%s", text.c_str());
}
