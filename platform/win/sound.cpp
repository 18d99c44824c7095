// Qt has no sound output in its base modules, so a WAV file goes to the first player program
// of the desktop that is installed, started with the file as its one argument.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

#include "platform/win/desktop_test_hook.h"
#include "platform/win/platform_init.h"
#include "platform/win/windows.h"
#include "platform/win/win_sound.h"

namespace {

std::unique_ptr<QProcess>& Playing() {
  static std::unique_ptr<QProcess> process;
  return process;
}

bool IsPlaying() { return Playing() && Playing()->state() != QProcess::NotRunning; }

void Stop() {
  if (!Playing()) return;
  Playing()->kill();
  Playing()->waitForFinished(500);
  Playing().reset();
}

bool IsWaveFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QByteArray head = file.read(12);
  return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

QString Player() {
  for (const char* name : {"pw-play", "paplay", "aplay"})
    if (QString path = QStandardPaths::findExecutable(QLatin1String(name)); !path.isEmpty()) return path;
  return QString();
}

BOOL DefaultBeep(UINT flags) {
  if (flags & SND_NODEFAULT) return FALSE;
  if (IsHeadless())
    ++HeadlessDesktopLog().beeps;
  else
    MessageBeep(MB_OK);
  return TRUE;
}

}  // namespace

BOOL sndPlaySound(LPCSTR sound, UINT flags) {
  if (!sound) {
    Stop();
    return TRUE;
  }
  if ((flags & SND_NOSTOP) && IsPlaying()) return FALSE;
  QString path = QString::fromUtf8(sound);
  if ((flags & SND_MEMORY) || !IsWaveFile(path)) return DefaultBeep(flags);
  if (IsHeadless()) {
    HeadlessDesktopLog().played.push_back(sound);
    return TRUE;
  }
  QString player = Player();
  if (player.isEmpty()) return DefaultBeep(flags);
  Stop();
  Playing() = std::make_unique<QProcess>();
  Playing()->start(player, {path});
  if (!Playing()->waitForStarted(1000)) {
    Playing().reset();
    return DefaultBeep(flags);
  }
  // A synchronous sound keeps the caller until it has played, as long as it is not endless.
  if (!(flags & SND_ASYNC)) Playing()->waitForFinished(30000);
  return TRUE;
}
