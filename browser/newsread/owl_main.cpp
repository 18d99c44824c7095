/*
 * Takes the program from its command line to the end of its message loop, and turns any exception
 * on the way into a stop box and exit code 1.
 */
#include "browser/newsread/owl_main.h"

#include <optional>
#include <string>

#include "browser/newsread/app_string_ids.h"
#include "browser/newsread/command_line.h"
#include "browser/newsread/home_write_test.h"
#include "browser/newsread/news_reader_app.h"
#include "foundation/app_services.h"
#include "foundation/ini_file.h"
#include "foundation/product.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/windows.h"
#include "store/docmgr/doc_mgr.h"

namespace {

int RunApplication(const char* commandLine) {
  const std::optional<std::string> token = FirstCommandToken(commandLine);
  // The INI file is opened first, since later steps read settings; without a token it gets null.
  OpenIniFile(token ? token->c_str() : nullptr);
  ProveHomeWritable();
  // Declared before the application, so it is destroyed after it and outlives the views the
  // application holds.
  DocMgr documents;
  NewsReaderApp app(documents);
  SetDiagnosticTrace(GetIntParam(Setting::DebuggingEnableTrace) != 0);
  return app.Run();
}

void ShowFatalError(const char* text) {
  // An exception without text, or one of an unknown type, gets the general message.
  const std::string shown = *text ? std::string(text) : ResourceString(kMsgFatalError);
  ::MessageBox(nullptr, shown.c_str(), kProductWord, MB_OK | MB_ICONSTOP);
}

}  // namespace

int OwlMain(const char* commandLine) {
  try {
    return RunApplication(commandLine);
  } catch (const std::exception& error) {
    ShowFatalError(error.what());
  } catch (...) {
    ShowFatalError("");
  }
  return 1;
}
