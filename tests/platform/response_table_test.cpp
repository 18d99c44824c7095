/*
 * Sends messages to windows whose response tables map commands, ranges, notifications and plain
 * messages to methods, and checks which methods ran. Each handler appends a line to the shared
 * gCalls, so one comparison proves both the choice of handler and the order. The fixture clears
 * that log and creates a DerivedWin before each test. Lookup goes from the derived table to the
 * base table, and Find can be overridden to ask another object first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/command_enabler.h"
#include "platform/framework/window.h"
#include "platform/win/windows.h"

namespace {

std::vector<std::string> gCalls;

constexpr UINT kNotifyChange = 0x300;

class BaseWin : public TWindow {
 public:
  BaseWin() : TWindow(nullptr) { Attr.Style = 0; }
  void CmBase() { gCalls.push_back("base cmd"); }
  void CmShared() { gCalls.push_back("base shared"); }
  LRESULT EvUser(WPARAM w, LPARAM l) {
    gCalls.push_back("base user " + std::to_string(w + l));
    return 5;
  }
  DECLARE_RESPONSE_TABLE(BaseWin);
};
DEFINE_RESPONSE_TABLE(BaseWin, TWindow,
                      Response::Command<&BaseWin::CmBase>(100),
                      Response::Command<&BaseWin::CmShared>(101),
                      Response::Message<&BaseWin::EvUser>(WM_USER + 1))

class DerivedWin : public BaseWin {
 public:
  // This hides BaseWin::CmShared and does not override it, as neither is virtual. The entry for
  // 101 in the derived table is what makes this one run.
  void CmShared() { gCalls.push_back("derived shared"); }
  void CmRange(UINT id) { gCalls.push_back("range " + std::to_string(id)); }
  void CeShared(TCommandEnabler& ce) { ce.Enable(false); }
  void EvChildChange() { gCalls.push_back("child change"); }
  void EvNoArgs() { gCalls.push_back("no args"); }
  DECLARE_RESPONSE_TABLE(DerivedWin);
};
DEFINE_RESPONSE_TABLE(DerivedWin, BaseWin,
                      Response::Command<&DerivedWin::CmShared>(101),
                      Response::CommandRange<&DerivedWin::CmRange>(200, 209),
                      Response::CommandEnable<&DerivedWin::CeShared>(101),
                      Response::ChildNotify<&DerivedWin::EvChildChange>(300, kNotifyChange),
                      Response::Message<&DerivedWin::EvNoArgs>(WM_USER + 2))

// A control that handles its own notification before its parent sees it.
class SelfNotifyingControl : public TWindow {
 public:
  explicit SelfNotifyingControl(TWindow* parent, int id) : TWindow(parent) { Attr.Id = id; }
  void EvChange() { gCalls.push_back("control change"); }
  DECLARE_RESPONSE_TABLE(SelfNotifyingControl);
};
DEFINE_RESPONSE_TABLE(SelfNotifyingControl, TWindow, Response::NotifyAtChild<&SelfNotifyingControl::EvChange>(kNotifyChange))

// A window that looks in another handler first, as a dialog asks its current page.
class RoutingWin : public TWindow {
 public:
  explicit RoutingWin(TEventHandler* first) : TWindow(nullptr), first_(first) { Attr.Style = 0; }
  // The short circuit keeps the window's own table as a fallback for events that first_ does not
  // know.
  bool Find(TEventInfo& info) override { return first_->Find(info) || TWindow::Find(info); }

 private:
  TEventHandler* first_;
};

// WM_COMMAND carries the id in the low word and the notification code in the high word.
WPARAM Command(UINT id, UINT code = 0) { return MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)); }

class ResponseTables : public testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    ASSERT_TRUE(win.Create());
  }
  DerivedWin win;
};

TEST_F(ResponseTables, DerivedEntriesWinAndBaseEntriesStillServe) {
  win.SendMessage(WM_COMMAND, Command(101));
  win.SendMessage(WM_COMMAND, Command(100));
  // The 5 returned is the constant from EvUser, while the 5 in the logged text is the sum 2 + 3.
  EXPECT_EQ(win.SendMessage(WM_USER + 1, 2, 3), 5);
  win.SendMessage(WM_USER + 2);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"derived shared", "base cmd", "base user 5", "no args"}));
}

TEST_F(ResponseTables, RangesPassTheIdAndUnknownCommandsGoToDefault) {
  win.SendMessage(WM_COMMAND, Command(200));
  // 209 is the last id of the range and still counts with code 1. The next line's 210 lies just
  // outside and must log nothing.
  win.SendMessage(WM_COMMAND, Command(209, 1));
  win.SendMessage(WM_COMMAND, Command(210));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"range 200", "range 209"}));
}

TEST_F(ResponseTables, CommandEnablersAnswerOnlyForTheirId) {
  TCommandEnabler known(101), unknown(102);
  // The table holds an enabler entry for 101 alone, so 102 stays unhandled although nothing
  // disables it.
  win.EvCommandEnable(known);
  win.EvCommandEnable(unknown);
  EXPECT_TRUE(known.GetHandled());
  EXPECT_FALSE(known.IsEnabled());
  EXPECT_FALSE(unknown.GetHandled());
}

TEST_F(ResponseTables, ChildNotificationsGoToTheControlFirstThenToTheParent) {
  // Both children are locals, so they are destroyed before the fixture's win, which is their
  // parent.
  SelfNotifyingControl own(&win, 301);
  TWindow plain(&win);
  plain.Attr.Id = 300;
  // The children need window handles before the messages below can name them as senders.
  win.CreateChildren();
  win.SendMessage(WM_COMMAND, Command(301, kNotifyChange), reinterpret_cast<LPARAM>(own.GetHandle()));
  win.SendMessage(WM_COMMAND, Command(300, kNotifyChange), reinterpret_cast<LPARAM>(plain.GetHandle()));
  // A notification with another code is not a command, even from a command's id.
  win.SendMessage(WM_COMMAND, Command(101, kNotifyChange), reinterpret_cast<LPARAM>(plain.GetHandle()));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"control change", "child change"}));
}

TEST_F(ResponseTables, AnOverriddenFindCanHandTheEventToAnotherObject) {
  // The router's own table has no entry for 205, so the logged call can only come through win.
  RoutingWin router(&win);
  ASSERT_TRUE(router.Create());
  router.SendMessage(WM_COMMAND, Command(205));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"range 205"}));
}

}  // namespace
