/*
 * Chooses a printer from the user's profile or the system default, and runs print jobs on it.
 * Print opens a printer DC, disables the parent, and lets the printout draw page after page while
 * an abort window is up. Messages are pumped before each page, which is how a cancel gets noticed.
 * A failure is stored in Error and shown by ReportError, whereas a cancel just returns false.
 */
#include "platform/framework/printer.h"

#include <cstdio>
#include <memory>

#include "platform/framework/application.h"
#include "platform/framework/frame_string_ids.h"
#include "platform/framework/print_dc.h"
#include "platform/framework/printer_abort_dlg.h"
#include "platform/framework/printout.h"
#include "platform/framework/window.h"

namespace {

// Returns the trimmed field at the given offset and moves the offset past the comma. "Laser,
// drv,LPT1:" gives "Laser" and offset 6, then "drv". After the last field the offset passes the
// end, so further calls return an empty string.
std::string Field(const std::string& text, std::size_t& at) {
  if (at > text.size()) return "";
  std::size_t comma = text.find(',', at);
  std::string field = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
  at = comma == std::string::npos ? text.size() + 1 : comma + 1;
  std::size_t first = field.find_first_not_of(' '), last = field.find_last_not_of(' ');
  return first == std::string::npos ? "" : field.substr(first, last - first + 1);
}

std::string LoadText(unsigned id) {
  char buffer[512] = "";
  ::LoadString(nullptr, id, buffer, sizeof buffer);
  return buffer;
}

// Every waiting message runs between pages, so that the abort window answers.
void LetMessagesRun() {
  if (TApplication* app = GetApplicationObject())
    app->PumpWaitingMessages();
  else
    ::PumpWaitingMessages();
}

}  // namespace

TPrinter::TPrinter() {
  char device[256] = "";
  ::GetProfileString("windows", "device", "", device, sizeof device);
  std::string text = device;
  std::size_t at = 0;
  // Declarators are initialised left to right, so the three calls read the fields in order.
  std::string name = Field(text, at), driver = Field(text, at), port = Field(text, at);
  if (name.empty()) {
    char system[256] = "";
    ::GetDefaultPrinterName(system, sizeof system);
    name = system;
  }
  SetDevice(name.c_str(), driver.c_str(), port.c_str());
}

TPrinter::~TPrinter() = default;

void TPrinter::SetDevice(const char* device, const char* driver, const char* port) {
  Device = device ? device : "";
  Driver = driver ? driver : "";
  Port = port ? port : "";
  Error = Device.empty() ? PDERR_NODEFAULTPRN : 0;
}

void TPrinter::SetOutputFile(const char* path) { OutputFile = path ? path : ""; }

bool TPrinter::ExecPrintDialog(TWindow* parent) {
  char device[256], output[1024];
  std::snprintf(device, sizeof device, "%s", Device.c_str());
  std::snprintf(output, sizeof output, "%s", OutputFile.c_str());
  if (!::ChoosePrinterDialog(parent ? parent->HWindow : nullptr, device, sizeof device, output, sizeof output)) return false;
  // Driver and port belong to the previous printer, so a new choice clears them; choosing the same
  // one keeps them.
  if (Device != device) SetDevice(device, "", "");
  OutputFile = output;
  return true;
}

void TPrinter::Setup(TWindow* parent) { ExecPrintDialog(parent); }

bool TPrinter::Print(TWindow* parent, TPrintout& printout, bool prompt) {
  if (prompt && !ExecPrintDialog(parent)) return false;
  Error = 0;
  // An output file takes the place of the port.
  TPrintDC dc(Driver.c_str(), Device.c_str(), OutputFile.empty() ? Port.c_str() : OutputFile.c_str());
  if (!dc.IsOK()) {
    Error = Device.empty() ? PDERR_NODEFAULTPRN : PDERR_PRINTERNOTFOUND;
    ReportError(parent, printout);
    return false;
  }
  TSize pageSize = dc.GetPageSize();
  printout.SetPrintParams(&dc, pageSize);
  int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
  printout.GetDialogInfo(minPage, maxPage, fromPage, toPage);
  // Pages count from 1, so an unset range starts there. A zero toPage sets no upper limit, and
  // HasPage alone ends the loop.
  if (fromPage < 1) fromPage = 1;

  // Remembered so that a parent which was already disabled stays disabled afterwards.
  bool parentWasEnabled = parent && parent->HWindow && parent->IsWindowEnabled();
  if (parentWasEnabled) parent->EnableWindow(false);
  auto abortDlg = std::make_unique<TPrinterAbortDlg>(parent, printout.GetTitle());
  abortDlg->Create();
  abortDlg->SetFocus();

  printout.BeginPrinting();
  int status = dc.StartDoc(printout.GetTitle());
  bool cancelled = false;
  if (status > 0) {
    printout.BeginDocument(fromPage, toPage, 0);
    for (int page = fromPage; (toPage == 0 || page <= toPage) && printout.HasPage(page); ++page) {
      abortDlg->SetPage(page);
      LetMessagesRun();
      // Checked before StartPage, so a cancel never leaves a page half drawn.
      if ((cancelled = abortDlg->Cancelled())) break;
      if ((status = dc.StartPage()) <= 0) break;
      TRect rect(0, 0, pageSize.cx, pageSize.cy);
      printout.PrintPage(page, rect, 0);
      if ((status = dc.EndPage()) <= 0) break;
    }
    // Runs after a cancel or a failed page too, pairing with BeginDocument.
    printout.EndDocument();
    if (cancelled || status <= 0)
      dc.AbortDoc();
    else
      status = dc.EndDoc();
  }
  printout.EndPrinting();
  printout.SetPrintParams(nullptr, TSize());

  // The parent is enabled before the abort window goes, since Windows would otherwise have to
  // activate some other window.
  if (parentWasEnabled) parent->EnableWindow(true);
  abortDlg->Destroy();
  abortDlg.reset();
  if (cancelled) return false;
  if (status <= 0) {
    Error = status;
    ReportError(parent, printout);
    return false;
  }
  return true;
}

void TPrinter::ReportError(TWindow* parent, TPrintout& printout) {
  std::string text;
  if (Error == PDERR_NODEFAULTPRN) {
    text = LoadText(IDS_NOPRINTER);
  } else {
    std::string format = LoadText(IDS_PRNERRORMSG);
    // Leaves room for the format, the title and 16 spare bytes; the final resize drops what was
    // not used.
    text.resize(format.size() + std::string(printout.GetTitle()).size() + 16);
    int n = std::snprintf(text.data(), text.size(), format.c_str(), printout.GetTitle());
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  }
  std::string caption = LoadText(IDS_PRNERRORCAPTION);
  ::MessageBox(parent ? parent->HWindow : nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}
