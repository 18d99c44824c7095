/*
 * Matches events against response tables and calls the member function of the matching entry. A
 * class's Find runs SearchEntries over its table, which notes the entry and the object in the
 * TEventInfo; Dispatch then calls the entry's thunk on that object. The tables themselves are
 * collected in one list during static initialization.
 */
#include "platform/framework/event_handler.h"

namespace {

// A local static is built on first use, so tables can register from other source files whatever
// their initialization order.
std::vector<TResponseTableInfo>& ResponseTables() {
  static std::vector<TResponseTableInfo> tables;
  return tables;
}

bool IsCommandCode(UINT code) { return code <= 1; }

bool Matches(const TResponseTableEntry& e, const TEventInfo& info) {
  switch (e.kind) {
    case TResponseKind::Message:
      return e.msg == info.Msg;
    case TResponseKind::Command:
      return info.Msg == WM_COMMAND && IsCommandCode(info.NotifyCode) && e.id == info.Id;
    case TResponseKind::CommandRange:
      return info.Msg == WM_COMMAND && IsCommandCode(info.NotifyCode) && info.Id >= e.id && info.Id <= e.lastId;
    case TResponseKind::CommandEnable:
      return info.Msg == WM_COMMAND_ENABLE && e.id == info.Id;
    case TResponseKind::ChildNotify:
      return info.Msg == WM_COMMAND && e.id == info.Id && e.notifyCode == info.NotifyCode;
    case TResponseKind::NotifyAtChild:
      return info.Msg == WM_NOTIFY_AT_CHILD && e.notifyCode == info.NotifyCode;
  }
  return false;
}

}  // namespace

bool RegisterResponseTable(const TResponseTableInfo& table) {
  ResponseTables().push_back(table);
  // The result initializes a static member, which is what makes the registration run at start-up.
  return true;
}

const std::vector<TResponseTableInfo>& RegisteredResponseTables() { return ResponseTables(); }

bool TEventHandler::Find(TEventInfo&) { return false; }

bool TEventHandler::SearchEntries(const TResponseTableEntry* begin, const TResponseTableEntry* end, TEventInfo& info) {
  // The first match wins, so the order of entries matters when a Command lies inside a
  // CommandRange.
  for (const TResponseTableEntry* e = begin; e != end; ++e) {
    if (Matches(*e, info)) {
      info.Entry = e;
      info.Object = this;
      return true;
    }
  }
  return false;
}

LRESULT TEventHandler::Dispatch(const TEventInfo& info, WPARAM wParam, LPARAM lParam) {
  if (!info.Entry || !info.Object) return 0;
  return info.Entry->thunk(*info.Object, info, wParam, lParam);
}
