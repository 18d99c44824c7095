// The help window is a text browser of its own, so that HELP_QUIT can close what WinHelp
// opened.
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/framework/frame_string_ids.h"
#include "platform/win/desktop_test_hook.h"
#include "platform/win/platform_init.h"
#include "platform/win/windows.h"
#include "platform/win/win_help.h"

namespace {

// Holds the one help window, or null before the first page is shown and after HELP_QUIT.
std::unique_ptr<QTextBrowser>& Viewer() {
  static std::unique_ptr<QTextBrowser> viewer;
  return viewer;
}

QString PagesFolder(const QString& helpFile) {
  QFileInfo info(helpFile);
  // Only the last suffix is dropped: /app/guide.v2.hlp leads to /app/guide.v2_help. A relative
  // name is resolved against the current directory.
  return info.absolutePath() + '/' + info.completeBaseName() + "_help";
}

// The page for the command: a context's own page when there is one, else the contents.
QString PageFor(const QString& folder, UINT command, DWORD data) {
  if (command == HELP_CONTEXT || command == HELP_CONTEXTPOPUP) {
    QString page = folder + '/' + QString::number(data) + ".html";
    if (QFileInfo::exists(page)) return page;
  }
  QString index = folder + "/index.html";
  // An empty string means that neither page exists, which WinHelp turns into the message and a
  // FALSE result.
  return QFileInfo::exists(index) ? index : QString();
}

std::string LoadText(unsigned id) {
  // Starts as an empty string, so the return below is well defined even if nothing is written to
  // the buffer.
  char buffer[512] = "";
  ::LoadString(nullptr, id, buffer, sizeof buffer);
  return buffer;
}

void TellNotInstalled(HWND owner, const QString& folder) {
  std::string format = LoadText(IDS_HELPNOTINSTALLED), where = folder.toStdString();
  // The text grows by the folder's length where the format names it; the spare bytes leave room
  // for the terminating null, which the later resize cuts off.
  std::string text(format.size() + where.size() + 16, '\0');
  int n = std::snprintf(text.data(), text.size(), format.c_str(), where.c_str());
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  ::MessageBox(owner, text.c_str(), LoadText(IDS_HELPCAPTION).c_str(), MB_OK | MB_ICONINFORMATION);
}

}  // namespace

BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data) {
  // Handled before the file name is looked at, so quitting needs no help file. Destroying the
  // window also makes ShownHelpPage return an empty string.
  if (command == HELP_QUIT) {
    Viewer().reset();
    return TRUE;
  }
  // Commands that only set up the help window show nothing.
  if (command == HELP_SETINDEX) return TRUE;
  QString folder = PagesFolder(QString::fromUtf8(helpFile ? helpFile : ""));
  QString page = PageFor(folder, command, data);
  if (page.isEmpty()) {
    TellNotInstalled(owner, folder);
    return FALSE;
  }
  // The window is made on first need and then reused, so a later call changes its page. Closing it
  // by hand only hides it, and show() below brings it back.
  if (!Viewer()) {
    Viewer() = std::make_unique<QTextBrowser>();
    Viewer()->setOpenLinks(true);
    Viewer()->resize(640, 480);
    Viewer()->setWindowTitle(QString::fromStdString(LoadText(IDS_HELPCAPTION)));
  }
  // Takes a file URL built from the path, so characters such as # in a folder name are not read as
  // URL syntax.
  Viewer()->setSource(QUrl::fromLocalFile(page));
  Viewer()->show();
  if (!IsHeadless()) Viewer()->raise();
  return TRUE;
}

std::string ShownHelpPage() {
  // Visibility is tested as well as existence, because a window the user closed still exists and
  // keeps its last source.
  return Viewer() && Viewer()->isVisible() ? Viewer()->source().toLocalFile().toStdString() : std::string();
}
