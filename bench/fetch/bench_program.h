// The program under one benchmark run: its main window, documents and task manager, with a log
// view that keeps the time each log line arrived.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/application.h"
#include "store/docmgr/doc_mgr.h"

class MainWin;
class LogView;
class ScriptedPeer;
class TaskMgr;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to);

class Program {
 public:
  Program();
  ~Program();

  // The group's record in the group file, subscribed.
  LONG Subscribe(const char* name);
  // Deletes the group with its database, so that subscribing again starts empty.
  void Forget(const char* name);

  struct Timing {
    bool ok = false;
    double fetchMs = 0, intakeMs = 0, mergeMs = 0;
    // From the log line that names the range to fetch (the command asking for it follows at
    // once) to the end: the part of the fetch that the transfer itself can take.
    double rangeMs = 0;
    std::uint32_t stored = 0;
  };

  // Get new headers for the group from the news server on 127.0.0.1:port.
  Timing Fetch(const char* name, LONG record, std::uint16_t port);
  // The same against the peer's script (its goodbye added); fails unless the script passed.
  Timing Fetch(const char* name, LONG record, ScriptedPeer& peer);
  // Get Marked Message Bodies for every article of the group: the time until the task finished
  // and how many bodies were stored, or a negative time on failure.
  double Bodies(LONG record, ScriptedPeer& peer, std::uint32_t& stored);

 private:
  void Disconnect();
  void PrintLog() const;

  TApplication app;
  MainWin* window = nullptr;
  DocMgr docs;
  std::unique_ptr<LogView> log;
  TaskMgr* mgr = nullptr;
};
