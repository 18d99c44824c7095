// The framework's application: the module that owns the main window, runs the message loop
// with idle processing, and is the last stop of commands and of exceptions that leave handlers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/event_handler.h"
#include "platform/framework/module.h"
#include "platform/framework/txowl.h"

class TWindow;

class TApplication : public TModule, public TEventHandler {
 public:
  // The module name; the display name starts as the same text.
  explicit TApplication(const char* name = nullptr);
  // Deletes the main window and the condemned windows.
  ~TApplication() override;

  // Initialises (InitApplication, InitInstance: InitMainWindow, then creates and shows the main
  // window), runs the message loop and answers TermInstance's exit code.
  virtual int Run();
  virtual void InitApplication();
  virtual void InitInstance();
  virtual void InitMainWindow();
  virtual int TermInstance(int status);
  // The close question; the main window's close and the end of a session ask it.
  virtual bool CanClose();
  // Idle processing with the number of idle calls since the last message; true asks for more.
  virtual bool IdleAction(long idleCount);
  // The application-message hook: every queued message and every input message passes here
  // before it is dispatched. The default offers it to the PreProcessMsg of its window and of
  // each parent in turn; true when one of them handled it.
  virtual bool ProcessAppMsg(MSG& msg);
  // An error code that the framework met (not an exception); answers the code to use.
  virtual int ErrorCode(int code);

  // The outermost loop until WM_QUIT; its result is the exit code.
  virtual int MessageLoop();
  // Handles every waiting message, timer and input event, then returns.
  void PumpWaitingMessages();
  // A nested loop for a modal window, ended by EndModal; WM_QUIT waits for the outermost loop.
  int BeginModal(TWindow* window);
  void EndModal(int result);

  TWindow* GetMainWindow() const { return MainWindow; }
  // Takes ownership; answers the previous main window, which the caller now owns.
  TWindow* SetMainWindow(TWindow* window);
  void ForgetMainWindow() { MainWindow = nullptr; }
  const std::string& GetDisplayName() const { return DisplayName; }
  void SetDisplayName(const char* name) { DisplayName = name ? name : ""; }
  int GetStatus() const { return Status; }

  // Deletes the window object once the current message has been handled.
  void Condemn(TWindow* window);

  // Reports an exception that left a handler: a TXOwl goes to its Unhandled, anything else is
  // wrapped in one first. An answer other than 0 ends the program with it.
  void HandleException(std::exception_ptr error);

 protected:
  TWindow* MainWindow = nullptr;
  std::string DisplayName;
  int Status = 0;
  int CmdShow = SW_SHOWNORMAL;

 private:
  void DeleteCondemned();
  std::vector<TWindow*> Condemned;
  bool DeleteScheduled = false;
};

// The one application object of the process, or nullptr.
TApplication* GetApplicationObject();
