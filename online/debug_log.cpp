/*
 * Keeps one log object whose existence means that logging is on. Starting installs it only once
 * the file is open, each line is written and flushed through it, and stopping takes it out again.
 * A failed write sets a flag instead of interrupting the caller, and the stop raises it as an
 * exception.
 */
#include "online/debug_log.h"

#include <fstream>
#include <memory>
#include <string>

#include "foundation/file_error_text.h"
#include "foundation/ini_paths.h"
#include "foundation/product.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/xerror.h"
#include "platform/win/windows.h"

namespace {

constexpr std::uint32_t kLocLogWrite = MakeLocation(kLocProductApp, 86, 112);
constexpr std::uint32_t kLocLogOpen = MakeLocation(kLocProductApp, 86, 156);
constexpr int kLogWriteErrorId = 4795;
constexpr int kLogOpenErrorId = 4796;
constexpr const char* kLogFileName = "kolvi.log";

struct DebugLog {
  std::ofstream file;
  std::string path;
  bool writeFailed = false;
};

std::unique_ptr<DebugLog> gLog;

}  // namespace

bool IsDebugLogOpen() { return gLog != nullptr; }

void WriteDebugLogLine(const char* text) {
  if (!gLog) return;
  // Lines end in CR LF as in a text file of the original platform.
  gLog->file << GetTickCount() << ' ' << text << "\r\n";
  gLog->file.flush();
  if (!gLog->file) {
    // Remembered for the closing; the lines after it are still tried.
    gLog->writeFailed = true;
    // Without clearing the error state the stream would ignore all later output.
    gLog->file.clear();
  }
}

void StartDebugLog() {
  if (gLog) return;
  auto log = std::make_unique<DebugLog>();
  log->path = HomePath(kLogFileName);
  bool append = GetIntParam(Setting::DebuggingAppendLog) != 0;
  // Binary mode keeps the CR LF written by hand from being translated again.
  log->file.open(log->path, std::ios::out | std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  if (!log->file) {
    throw XError(kLocLogOpen, kLogOpenErrorId,
                 FormatResourceString(kLogOpenErrorId, log->path.c_str(), LastFileErrorText().c_str()));
  }
  // Installed before the START line, because writing does nothing while no log is set.
  gLog = std::move(log);
  std::string start = std::string("START ") + kProductWord + " " + kProductVersion;
  WriteDebugLogLine(start.c_str());
}

void ToggleDebugLog() {
  if (gLog) {
    StopDebugLog();
  } else {
    StartDebugLog();
  }
}

void StartDebugLogAtStartup() {
  if (GetIntParam(Setting::DebuggingFileLog) != 0) StartDebugLog();
}

void StopDebugLog() {
  if (!gLog) return;
  WriteDebugLogLine("STOP");
  // Taken out of the global first, so that the log counts as stopped even when the report below
  // throws.
  std::unique_ptr<DebugLog> log = std::move(gLog);
  log->file.close();
  // The stream is tested again because closing can fail too.
  if (log->writeFailed || !log->file) {
    throw XError(kLocLogWrite, kLogWriteErrorId, FormatResourceString(kLogWriteErrorId, log->path.c_str()));
  }
}
