// The program's printer: which printer (device, driver, port) or PDF file it prints to, the
// print and print-setup dialogs, and the page loop of a print job with its abort window.
#pragma once

#include <string>

class TWindow;
class TPrintout;

// Printer errors (GetError), as the common dialogs number them.
constexpr int PDERR_NODEFAULTPRN = 0x1008;
constexpr int PDERR_PRINTERNOTFOUND = 0x100B;

class TPrinter {
 public:
  // The default printer: [windows] device in WIN.INI ("name,driver,port"), else the system's.
  TPrinter();
  virtual ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  const char* GetDevice() const { return Device.c_str(); }
  const char* GetDriver() const { return Driver.c_str(); }
  const char* GetOutput() const { return Port.c_str(); }
  void SetDevice(const char* device, const char* driver, const char* port);
  // 0, or the error of the last operation (no printer, a failed job: SP_ codes).
  int GetError() const { return Error; }
  // Jobs go to this PDF file instead of the printer; null or empty goes back to the printer.
  void SetOutputFile(const char* path);
  const char* GetOutputFile() const { return OutputFile.c_str(); }

  // Runs the job: the print dialog when prompt is set (Cancel prints nothing), then the page
  // loop under the abort window with the parent disabled. True when every page went out.
  virtual bool Print(TWindow* parent, TPrintout& printout, bool prompt);
  // The print-setup dialog: chooses the printer of later jobs.
  virtual void Setup(TWindow* parent);
  // Tells the user that the job failed.
  virtual void ReportError(TWindow* parent, TPrintout& printout);

 protected:
  // The print dialog; true to print. It may choose another printer or an output file.
  virtual bool ExecPrintDialog(TWindow* parent);

 private:
  std::string Device, Driver, Port, OutputFile;
  int Error = 0;
};
