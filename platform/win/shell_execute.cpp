// The desktop's associations come from the XDG MIME database (QMimeDatabase) and the
// mimeapps.list and mimeinfo.cache files of the XDG directories; documents are opened through
// QDesktopServices.
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <cstring>

#include "platform/win/desktop_test_hook.h"
#include "platform/win/platform_init.h"
#include "platform/win/windows.h"
#include "platform/win/win_shell.h"

namespace {

HINSTANCE Result(int code) { return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(code)); }
// Callers of these Windows functions take a value above 32 as success, so 42 must stay above that;
// the SE_ERR codes lie below it.
constexpr int kDone = 42;

QString Resolve(LPCSTR file, LPCSTR directory) {
  QString path = QString::fromUtf8(file ? file : "");
  // The directory matters for a relative name alone; without one, such a name is resolved against
  // the current directory.
  if (QFileInfo(path).isRelative() && directory && *directory) path = QDir(QString::fromUtf8(directory)).filePath(path);
  return path;
}

bool IsProgramType(const QMimeType& type) {
  static const char* const kPrograms[] = {"application/x-executable", "application/x-sharedlib",
                                          "application/x-pie-executable", "application/x-shellscript",
                                          "application/x-desktop", "application/x-msdownload",
                                          "application/x-ms-dos-executable", "application/x-perl",
                                          "application/x-python", "text/x-python", "application/x-ruby",
                                          "application/x-java-archive", "application/vnd.appimage"};
  for (const char* program : kPrograms)
    if (type.inherits(QLatin1String(program))) return true;
  return false;
}

bool HasProgramMagic(const QFileInfo& info) {
  QFile file(info.absoluteFilePath());
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(4);
  // The literal is split after \x7f because the E of ELF would otherwise be read as another hex
  // digit. A file that cannot be opened has no magic and is left to the other tests.
  return head.startsWith("\x7f" "ELF") || head.startsWith("#!") || head.startsWith("MZ");
}

bool HasProgramSuffix(const QFileInfo& info) {
  static const char* const kSuffixes[] = {"desktop", "sh",  "bash", "csh", "zsh", "ksh", "exe", "com", "bat",
                                          "cmd",     "msi", "scr",  "pif", "vbs", "vbe", "js",  "jse", "wsf",
                                          "ps1",     "jar", "py",   "pl",  "rb",  "run", "appimage", "apk",
                                          "elf",     "so",  "lnk",  "reg", "hta", "cpl"};
  // Just the last suffix counts, in lower case: "report.pdf.EXE" gives "exe".
  const QString suffix = info.suffix().toLower();
  for (const char* program : kSuffixes)
    if (suffix == QLatin1String(program)) return true;
  return false;
}

// A program: what the system would run, by its executable bit, its first bytes, its name or its
// type.
bool IsProgram(const QFileInfo& info) {
  // Directories must be ruled out by the caller, since their search permission makes isExecutable
  // true. The MIME lookups come last, after the simpler tests.
  if (info.isExecutable() || HasProgramSuffix(info) || HasProgramMagic(info)) return true;
  QMimeDatabase db;
  // The type is looked up twice, because a misleading name can hide what the content shows: a
  // script named as plain text may be recognised from its content alone.
  return IsProgramType(db.mimeTypeForFile(info, QMimeDatabase::MatchDefault)) ||
         IsProgramType(db.mimeTypeForFile(info, QMimeDatabase::MatchContent));
}

QStringList ConfigDirs() {
  QStringList dirs;
  QString home = qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + "/.config");
  // The user's directory goes first; the searches stop at the first hit, so the user's choice
  // beats the system's.
  dirs << home;
  for (const QString& d : qEnvironmentVariable("XDG_CONFIG_DIRS", "/etc/xdg").split(':', Qt::SkipEmptyParts)) dirs << d;
  return dirs;
}

QStringList ApplicationDirs() {
  QStringList dirs;
  // Same order as ConfigDirs, the user's own entries before the system's.
  dirs << qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + "/.local/share") + "/applications";
  for (const QString& d : qEnvironmentVariable("XDG_DATA_DIRS", "/usr/local/share:/usr/share").split(':', Qt::SkipEmptyParts))
    dirs << d + "/applications";
  return dirs;
}

// The value of a key in a section of a desktop-style file, read plainly (no escapes).
QString IniValue(const QString& path, const QString& section, const QString& key) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
  bool inSection = false;
  while (!file.atEnd()) {
    QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith('[')) {
      inSection = line == '[' + section + ']';
    } else if (inSection && line.startsWith(key + '=')) {
      return line.mid(key.size() + 1);
    }
  }
  return QString();
}

QString DesktopFileFor(const QString& id) {
  for (const QString& dir : ApplicationDirs()) {
    QString path = dir + '/' + id;
    if (QFileInfo::exists(path)) return path;
  }
  return QString();
}

// The program of a desktop entry: the first word of its Exec line, found on the PATH.
QString ProgramOf(const QString& desktopFile) {
  QString exec = IniValue(desktopFile, "Desktop Entry", "Exec").trimmed();
  QString program = exec.section(' ', 0, 0);
  // A quoted program may contain spaces, so it is taken from the whole line up to the closing
  // quote: "/opt/My App/run" %f gives /opt/My App/run, where the first word alone would be cut
  // after My.
  if (program.startsWith('"')) program = exec.mid(1).section('"', 0, 0);
  if (program.isEmpty()) return QString();
  // An absolute path is accepted if it is executable, with no search; an entry whose program is
  // not installed thus yields nothing and the next candidate is tried.
  if (QFileInfo(program).isAbsolute()) return QFileInfo(program).isExecutable() ? program : QString();
  return QStandardPaths::findExecutable(program);
}

// The default program for a type, or for one of the types it inherits from.
QString AssociatedProgram(const QMimeType& type) {
  // The exact type stands before its ancestors, so a program for the type itself wins over one
  // for, say, plain text in general.
  QStringList names{type.name()};
  names << type.allAncestors();
  QStringList lists;
  for (const QString& dir : ConfigDirs()) lists << dir + "/mimeapps.list";
  for (const QString& dir : ApplicationDirs()) lists << dir + "/mimeapps.list";
  for (const QString& name : names) {
    for (const QString& list : lists)
      for (const char* section : {"Default Applications", "Added Associations"})
        for (const QString& id : IniValue(list, section, name).split(';', Qt::SkipEmptyParts))
          if (QString program = ProgramOf(DesktopFileFor(id)); !program.isEmpty()) return program;
    // The caches list what can open the type rather than what was chosen, so they are read after
    // every mimeapps.list has failed for this name.
    for (const QString& dir : ApplicationDirs())
      for (const QString& id : IniValue(dir + "/mimeinfo.cache", "MIME Cache", name).split(';', Qt::SkipEmptyParts))
        if (QString program = ProgramOf(DesktopFileFor(id)); !program.isEmpty()) return program;
  }
  return QString();
}

// The desktop's own answer, for what the association files above did not name.
QString DefaultApplicationByXdgMime(const QMimeType& type) {
  const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
  if (xdgMime.isEmpty()) return QString();
  QProcess query;
  query.start(xdgMime, {"query", "default", type.name()});
  // The caller is blocked for up to 3 seconds here. A query that has not finished is killed and
  // waited for, because a QProcess should not be destroyed while its process runs.
  if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
    query.kill();
    query.waitForFinished(1000);
    return QString();
  }
  const QString id = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
  // The id must be a bare file name; with a slash it could lead out of the applications
  // directories when DesktopFileFor joins it to them.
  return id.isEmpty() || id.contains('/') ? QString() : ProgramOf(DesktopFileFor(id));
}

QString ProgramForType(const QMimeType& type) {
  QString program = AssociatedProgram(type);
  // The outside process is started just when the association files gave no usable program.
  return program.isEmpty() ? DefaultApplicationByXdgMime(type) : program;
}

void CopyPath(const QString& path, LPSTR result) {
  if (!result) return;
  QByteArray bytes = path.toUtf8();
  // The result buffer must hold kShellPathMax bytes; a longer path is cut to leave room for the
  // closing zero.
  std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), kShellPathMax - 1);
  std::memcpy(result, bytes.constData(), n);
  result[n] = '\0';
}

}  // namespace

HINSTANCE FindExecutable(LPCSTR file, LPCSTR directory, LPSTR result) {
  // Emptied first, so that after a failure the caller reads an empty string and not old contents.
  if (result) *result = '\0';
  QFileInfo info(Resolve(file, directory));
  if (!info.exists() || info.isDir()) return Result(SE_ERR_FNF);
  // A program is its own answer: its full path is returned without asking for an association.
  if (IsProgram(info)) {
    CopyPath(info.absoluteFilePath(), result);
    return Result(kDone);
  }
  QString program = ProgramForType(QMimeDatabase().mimeTypeForFile(info));
  if (program.isEmpty()) return Result(SE_ERR_NOASSOC);
  CopyPath(program, result);
  return Result(kDone);
}

HINSTANCE ShellExecute(HWND, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR directory, int) {
  // A null or empty verb means "open"; other verbs are answered as having no association.
  if (verb && *verb && std::strcmp(verb, "open") != 0) return Result(SE_ERR_NOASSOC);
  QFileInfo info(Resolve(file, directory));
  if (!info.exists()) return Result(SE_ERR_FNF);
  // A downloaded program is never started from here; the user runs it knowingly elsewhere.
  if (!info.isDir() && IsProgram(info)) return Result(SE_ERR_ACCESSDENIED);
  // Directories skip this test and the program test and go straight to the desktop.
  if (!info.isDir() && ProgramForType(QMimeDatabase().mimeTypeForFile(info)).isEmpty()) return Result(SE_ERR_NOASSOC);
  // Comes after all the checks, so that a headless run returns the same error codes and differs
  // just in recording the path instead of opening it.
  if (IsHeadless()) {
    HeadlessDesktopLog().opened.push_back(info.absoluteFilePath().toStdString());
    return Result(kDone);
  }
  return Result(QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? kDone : SE_ERR_NOASSOC);
}

bool IsProgramFile(LPCSTR file) {
  QFileInfo info(Resolve(file, nullptr));
  return info.exists() && !info.isDir() && IsProgram(info);
}
